/*
 * Creates the share service on first use and lets a dying delegate be forgotten, both through one
 * shared slot.
 */
#include "kit/services/wrFacebook.h"

#include "kit/services/wrFacebookImpl.h"

namespace wrenlib {

namespace {

wrFacebookImpl*& instanceSlot() {
    static wrFacebookImpl* instance = nullptr;
    return instance;
}

} // namespace

wrFacebook* wrFacebook::getInstance() {
    wrFacebookImpl*& instance = instanceSlot();
    if (instance == nullptr) instance = new wrFacebookImpl();
    return instance;
}

void wrFacebook::forgetDelegate(wrFacebookDelegate* delegate) {
    // Reads the slot directly, so destroying a delegate never creates the service.
    if (wrFacebookImpl* instance = instanceSlot()) instance->forget(delegate);
}

} // namespace wrenlib
