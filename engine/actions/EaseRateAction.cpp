/*
 * Drives an inner action by calling its update with bent time; the inner action's own step is
 * never called here.
 */
#include "engine/actions/EaseRateAction.h"

namespace engine {

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    // Written as !(rate > 0) so that NaN is refused as well as zero and negative rates.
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
    if (m_target) m_inner->stop();
    ActionInterval::stop();
}

void EaseRateAction::update(float t) {
    if (!m_target) return;
    // The ends bypass ease, so a curve's rounding cannot spoil the exact 0 and 1.
    m_inner->update(t <= 0 ? 0.0f : t >= 1 ? 1.0f : ease(t));
}

ActionInterval* EaseRateAction::reversedInner() const {
    return dynamic_cast<ActionInterval*>(m_inner->reverse());
}

} // namespace engine
