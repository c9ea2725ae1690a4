/*
 * A dying delegate removes itself from the LeadBolt service.
 */
#include "kit/services/wrLeadBoltDelegate.h"

#include "kit/services/wrLeadBolt.h"

namespace wrenlib {

wrLeadBoltDelegate::~wrLeadBoltDelegate() {
    wrLeadBolt::forgetDelegate(this);
}

} // namespace wrenlib
