/*
 * Unhooks a delegate from every KrLeadBolt instance as it is destroyed.
 */
#include "game/services/KrLeadBoltDelegate.h"

#include "game/services/KrLeadBolt.h"

namespace kerrow {

KrLeadBoltDelegate::~KrLeadBoltDelegate() {
    KrLeadBolt::forgetDelegate(this);
}

} // namespace kerrow
