/*
 * Builds the banner object on first use and keeps it until the process ends.
 */
#include "kit/services/wrAdMob.h"

#include "kit/services/wrAdMobImpl.h"

namespace wrenlib {

wrAdMob* wrAdMob::getInstance() {
    static wrAdMobImpl* instance = new wrAdMobImpl();
    return instance;
}

} // namespace wrenlib
