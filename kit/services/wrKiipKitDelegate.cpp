/*
 * A dying delegate removes itself from the Kiip service.
 */
#include "kit/services/wrKiipKitDelegate.h"

#include "kit/services/wrKiipKit.h"

namespace wrenlib {

wrKiipKitDelegate::~wrKiipKitDelegate() {
    wrKiipKit::forgetDelegate(this);
}

} // namespace wrenlib
