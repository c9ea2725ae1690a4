#include "kit/services/wrLeadBolt.h"

#include "kit/services/wrLeadBoltImpl.h"

namespace wrenlib {

namespace {

wrLeadBoltImpl*& instanceSlot() {
    static wrLeadBoltImpl* instance = nullptr;
    return instance;
}

} // namespace

wrLeadBolt* wrLeadBolt::getInstance() {
    wrLeadBoltImpl*& instance = instanceSlot();
    // Never destroyed: the overlays' callbacks may come until the process ends.
    if (instance == nullptr) instance = new wrLeadBoltImpl();
    return instance;
}

void wrLeadBolt::forgetDelegate(wrLeadBoltDelegate* delegate) {
    wrLeadBoltImpl* instance = instanceSlot();
    if (instance != nullptr && instance->getDelegate() == delegate) instance->setDelegate(nullptr);
}

} // namespace wrenlib
