/*
 * Unhooks a delegate from KrFacebook as it is destroyed.
 */
#include "game/services/KrFacebookDelegate.h"

#include "game/services/KrFacebook.h"

namespace kerrow {

KrFacebookDelegate::~KrFacebookDelegate() {
    KrFacebook::forgetDelegate(this);
}

} // namespace kerrow
