#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/Retained.h"
#include "engine/base/Selectors.h"

namespace engine {

// An action that happens at once: its single step is update(1).
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;

protected:
    ActionInstant() = default;
};

// Makes the target visible. Reverse: Hide.
class Show : public ActionInstant {
public:
    static Show* create();

    void update(float t) override;
    FiniteTimeAction* reverse() const override;

private:
    Show() = default;
};

// Makes the target invisible. Reverse: Show.
class Hide : public ActionInstant {
public:
    static Hide* create();

    void update(float t) override;
    FiniteTimeAction* reverse() const override;

private:
    Hide() = default;
};

// Removes the target from its parent, with cleanup (which stops its actions, this one included).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();

    void update(float t) override;

private:
    RemoveSelf() = default;
};

// Calls a member function of an object when it runs. The object is retained by the action, so
// it lives at least until the action is released.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Object* target, SEL_CallFunc selector);
    bool initWithTarget(Object* target, SEL_CallFunc selector);

    void update(float t) override;
    // Calls the function at the mirrored moment.
    FiniteTimeAction* reverse() const override;

    Object* getTargetCallback() const { return m_callTarget; }

private:
    CallFunc() = default;

    Retained<Object> m_callTarget;
    SEL_CallFunc m_selector = nullptr;
};

// Calls a member function of an object with the node the action runs on. The object is retained
// by the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Object* target, SEL_CallFuncN selector);
    bool initWithTarget(Object* target, SEL_CallFuncN selector);

    void update(float t) override;
    FiniteTimeAction* reverse() const override;

    Object* getTargetCallback() const { return m_callTarget; }

private:
    CallFuncN() = default;

    Retained<Object> m_callTarget;
    SEL_CallFuncN m_selector = nullptr;
};

} // namespace engine
