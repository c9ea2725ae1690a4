#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/base/Retained.h"
#include "engine/base/Selectors.h"

namespace engine {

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

} // namespace engine
