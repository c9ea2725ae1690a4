#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

namespace {
// Seconds; far below any frame time, far above the rounding of summed float frame times.
constexpr double kTolerance = 1e-6;
} // namespace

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

bool ActionInterval::isDone() const { return m_elapsed + kTolerance >= getDuration(); }

void ActionInterval::step(float dt) {
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += std::max(dt, 0.0f);
    }
    const double duration = getDuration();
    if (duration <= 0) m_elapsed = 0;
    const bool done = m_elapsed + kTolerance >= duration;
    update(done ? 1.0f : static_cast<float>(std::clamp(m_elapsed / duration, 0.0, 1.0)));
}

} // namespace engine
