/*
 * A dying delegate withdraws itself from the share it may be waiting for.
 */
#include "kit/services/wrFacebookDelegate.h"

#include "kit/services/wrFacebook.h"

namespace wrenlib {

wrFacebookDelegate::~wrFacebookDelegate() {
    wrFacebook::forgetDelegate(this);
}

} // namespace wrenlib
