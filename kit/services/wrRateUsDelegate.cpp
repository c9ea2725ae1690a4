/*
 * The destructor unhooks the delegate without ever creating the rating service.
 */
#include "kit/services/wrRateUsDelegate.h"

#include "kit/services/wrRateUs.h"

namespace wrenlib {

wrRateUsDelegate::~wrRateUsDelegate() {
    wrRateUs::forgetDelegate(this);
}

} // namespace wrenlib
