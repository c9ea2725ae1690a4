#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Starts slowly and speeds up: t to the power rate. Reverse: EaseOut of the reversed action.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    FiniteTimeAction* reverse() const override;

protected:
    float ease(float t) const override;

private:
    EaseIn() = default;
    friend class EaseRateAction;
};

} // namespace engine
