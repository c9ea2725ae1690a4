#include "kit/services/wrRateUs.h"

#include "kit/services/wrRateUsImpl.h"

namespace wrenlib {

namespace {

wrRateUsImpl*& instanceSlot() {
    static wrRateUsImpl* instance = nullptr;
    return instance;
}

} // namespace

wrRateUs* wrRateUs::getInstance() {
    wrRateUsImpl*& instance = instanceSlot();
    // Kept to the end of the process: delegates that go away at exit still look it up.
    if (instance == nullptr) instance = new wrRateUsImpl();
    return instance;
}

void wrRateUs::forgetDelegate(wrRateUsDelegate* delegate) {
    wrRateUsImpl* instance = instanceSlot();
    if (instance != nullptr && instance->getDelegate() == delegate) instance->setDelegate(nullptr);
}

} // namespace wrenlib
