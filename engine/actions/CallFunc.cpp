/*
 * Calls a stored member function, without arguments, on an object retained since init.
 */
#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(Object* target, SEL_CallFunc selector) {
    auto* action = new CallFunc();
    if (!action->initWithTarget(target, selector)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool CallFunc::initWithTarget(Object* target, SEL_CallFunc selector) {
    // Refusing null here lets update call without a check; create then deletes the action and
    // returns null.
    if (!target || !selector) return false;
    m_callTarget = target;
    m_selector = selector;
    return true;
}

void CallFunc::update(float) {
    Retained<Object> target = m_callTarget; // the call may drop the last other reference
    (target.get()->*m_selector)();
}

FiniteTimeAction* CallFunc::reverse() const { return CallFunc::create(m_callTarget, m_selector); }

} // namespace engine
