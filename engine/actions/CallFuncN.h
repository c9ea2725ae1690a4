#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Retained.h"
#include "engine/base/Selectors.h"

namespace engine {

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
