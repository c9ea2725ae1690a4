/*
 * Takes a root of an inner action's time, undoing the EaseIn curve of the same rate.
 */
#include "engine/actions/EaseOut.h"

#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return make<EaseOut>(action, rate); }

float EaseOut::ease(float t) const {
    // Rate 2 turns t = 0.25 into 0.5.
    return std::pow(t, 1 / getRate());
}

FiniteTimeAction* EaseOut::reverse() const {
    ActionInterval* inner = reversedInner();
    return inner ? EaseIn::create(inner, getRate()) : nullptr;
}

} // namespace engine
