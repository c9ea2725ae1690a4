#pragma once

#include "engine/actions/EaseRateAction.h"

namespace engine {

// Slow at both ends: the first half eases in, the second eases out. Reverse: EaseInOut of the reversed action.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    FiniteTimeAction* reverse() const override;

protected:
    float ease(float t) const override;

private:
    EaseInOut() = default;
    friend class EaseRateAction;
};

} // namespace engine
