/*
 * Joins two mirrored power curves at t = 0.5, where both give 0.5.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return make<EaseInOut>(action, rate); }

float EaseInOut::ease(float t) const {
    const float u = t * 2;
    // Rate 2: t = 0.25 gives u = 0.5 and 0.125; t = 0.75 gives u = 1.5 and 0.875.
    return u < 1 ? 0.5f * std::pow(u, getRate()) : 1 - 0.5f * std::pow(2 - u, getRate());
}

FiniteTimeAction* EaseInOut::reverse() const {
    ActionInterval* inner = reversedInner();
    return inner ? EaseInOut::create(inner, getRate()) : nullptr;
}

} // namespace engine
