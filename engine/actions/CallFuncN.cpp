/*
 * Passes the node an action runs on to a stored member function of a retained object.
 */
#include "engine/actions/CallFuncN.h"

#include "engine/scene/Node.h"

namespace engine {

CallFuncN* CallFuncN::create(Object* target, SEL_CallFuncN selector) {
    auto* action = new CallFuncN();
    if (!action->initWithTarget(target, selector)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool CallFuncN::initWithTarget(Object* target, SEL_CallFuncN selector) {
    if (!target || !selector) return false;
    m_callTarget = target;
    m_selector = selector;
    return true;
}

void CallFuncN::update(float) {
    // This local reference keeps the object alive through the call, even if the callback gets the
    // action released.
    Retained<Object> target = m_callTarget;
    (target.get()->*m_selector)(m_target);
}

FiniteTimeAction* CallFuncN::reverse() const { return CallFuncN::create(m_callTarget, m_selector); }

} // namespace engine
