/*
 * Keeps the one Kiip service in a slot that getInstance() fills on first use and forgetDelegate()
 * only reads.
 */
#include "kit/services/wrKiipKit.h"

#include "kit/services/wrKiipKitImpl.h"

namespace wrenlib {

namespace {

wrKiipKitImpl*& instanceSlot() {
    static wrKiipKitImpl* instance = nullptr;
    return instance;
}

} // namespace

wrKiipKit* wrKiipKit::getInstance() {
    wrKiipKitImpl*& instance = instanceSlot();
    if (instance == nullptr) instance = new wrKiipKitImpl();
    return instance;
}

void wrKiipKit::forgetDelegate(wrKiipKitDelegate* delegate) {
    wrKiipKitImpl* instance = instanceSlot();
    // A different delegate set in the meantime stays in place when the older one is destroyed.
    if (instance != nullptr && instance->getDelegate() == delegate) instance->setDelegate(nullptr);
}

} // namespace wrenlib
