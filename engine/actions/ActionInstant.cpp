/*
 * Holds the actions that finish in one step: switching visibility, removing the node and calling a
 * member function. ActionInstant turns a step into update(1), and each subclass does its work in
 * update without looking at the time. The CallFunc pair checks its object and selector at init, so
 * create returns null for a missing one and update calls without a check.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::step(float) { update(1); }

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

// A new autoreleased Hide; this action is left as it is.
FiniteTimeAction* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

FiniteTimeAction* Hide::reverse() const { return Show::create(); }

RemoveSelf* RemoveSelf::create() {
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

void RemoveSelf::update(float) {
    // Nothing may be done with m_target after this call: the cleanup stops this action too.
    if (m_target) m_target->removeFromParentAndCleanup(true);
}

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
    // Held for the length of the call, since the callback may lead to the release of this action
    // and its reference.
    Retained<Object> target = m_callTarget;
    (target.get()->*m_selector)(m_target);
}

FiniteTimeAction* CallFuncN::reverse() const { return CallFuncN::create(m_callTarget, m_selector); }

} // namespace engine
