/*
 * Runs an inner action on a bent clock. The wrapper keeps the time, and the inner action is
 * started and stopped with it but gets only update calls, never step.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace engine {

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    if (!action || !(rate > 0) || !ActionInterval::initWithDuration(action->getDuration())) return false;
    m_inner = action;
    m_rate = rate;
    return true;
}

void EaseRateAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void EaseRateAction::stop() {
    // A null m_target means no run is active. The inner action stops first, because the base call
    // clears m_target.
    if (m_target) m_inner->stop();
    ActionInterval::stop();
}

void EaseRateAction::update(float t) {
    if (!m_target) return;
    // The ends bypass ease, so the inner action gets exactly 0 and 1 without rounding from pow.
    m_inner->update(t <= 0 ? 0.0f : t >= 1 ? 1.0f : ease(t));
}

ActionInterval* EaseRateAction::reversedInner() const {
    // Gives null when the reverse is null or not an interval action.
    return dynamic_cast<ActionInterval*>(m_inner->reverse());
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return make<EaseIn>(action, rate); }

float EaseIn::ease(float t) const {
    return std::pow(t, getRate());
}

FiniteTimeAction* EaseIn::reverse() const {
    ActionInterval* inner = reversedInner();
    return inner ? EaseOut::create(inner, getRate()) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return make<EaseOut>(action, rate); }

float EaseOut::ease(float t) const {
    // With rate 2, t = 0.25 gives 0.5.
    return std::pow(t, 1 / getRate());
}

FiniteTimeAction* EaseOut::reverse() const {
    ActionInterval* inner = reversedInner();
    return inner ? EaseIn::create(inner, getRate()) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return make<EaseInOut>(action, rate); }

float EaseInOut::ease(float t) const {
    const float u = t * 2;
    // The halves meet at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return u < 1 ? 0.5f * std::pow(u, getRate()) : 1 - 0.5f * std::pow(2 - u, getRate());
}

FiniteTimeAction* EaseInOut::reverse() const {
    ActionInterval* inner = reversedInner();
    return inner ? EaseInOut::create(inner, getRate()) : nullptr;
}

} // namespace engine
