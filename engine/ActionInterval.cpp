/*
 * Turns frame times into a fraction of the duration and passes it to update.
 */
#include "engine/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float seconds) {
    if (!(seconds >= 0)) return false; // also refuses NaN
    setDuration(seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

bool ActionInterval::isDone() const { return m_elapsed >= getDuration(); }

void ActionInterval::step(float dt) {
    if (m_firstTick) {
        m_firstTick = false;
        // The first step after a start ignores dt, so a positive duration begins at exactly 0.
        m_elapsed = 0;
    } else {
        m_elapsed += std::max(dt, 0.0f);
    }
    const float duration = getDuration();
    const float t = duration > 0 ? std::clamp(m_elapsed / duration, 0.0f, 1.0f) : 1.0f;
    // With no duration, t is 1 and one step finishes it.
    if (duration <= 0) m_elapsed = duration;
    update(t);
}

} // namespace engine
