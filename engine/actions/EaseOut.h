#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Starts fast and slows down: t to the power 1 / rate. Reverse: EaseIn of the reversed action.
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    FiniteTimeAction* reverse() const override;

protected:
    float ease(float t) const override;

private:
    EaseOut() = default;
    friend class EaseRateAction;
};

} // namespace engine
