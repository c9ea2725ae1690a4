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
    static wrRateUsImpl instance;
    instanceSlot() = &instance;
    return &instance;
}

void wrRateUs::forgetDelegate(wrRateUsDelegate* delegate) {
    wrRateUsImpl* instance = instanceSlot();
    if (instance != nullptr && instance->getDelegate() == delegate) instance->setDelegate(nullptr);
}

} // namespace wrenlib
