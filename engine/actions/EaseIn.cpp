/*
 * Raises an inner action's time to a power and reverses through EaseOut with the same rate.
 */
#include "engine/actions/EaseIn.h"

#include "engine/actions/EaseOut.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return make<EaseIn>(action, rate); }

float EaseIn::ease(float t) const {
    // Rate 2 turns t = 0.5 into 0.25.
    return std::pow(t, getRate());
}

FiniteTimeAction* EaseIn::reverse() const {
    ActionInterval* inner = reversedInner();
    return inner ? EaseOut::create(inner, getRate()) : nullptr;
}

} // namespace engine
