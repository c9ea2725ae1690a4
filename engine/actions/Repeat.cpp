/*
 * Maps the progress of the whole onto consecutive runs of one inner action. update starts a run
 * when none is active, passes it its own fraction, and finishes and stops it before going on to
 * the next. The state kept between frames is the number of completed runs, whether one is active,
 * and a start counter that reveals a restart from inside a callback.
 */
#include "engine/actions/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat();
    if (!repeat->initWithAction(action, times)) {
        delete repeat;
        return nullptr;
    }
    repeat->autorelease();
    return repeat;
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action || !ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times))) return false;
    m_inner = action;
    m_times = times;
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++m_run;
    m_completed = 0;
    m_innerRunning = false;
}

void Repeat::stop() {
    if (m_innerRunning) {
        // Cleared first, so that a nested stop does not stop the inner action twice.
        m_innerRunning = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* const target = m_target;
    if (!target) return;
    const unsigned run = m_run;
    auto interrupted = [&] { return m_run != run || m_target != target; };

    // Position in runs: 2.25 means two runs done and a quarter of the third.
    const float position = t >= 1 ? static_cast<float>(m_times) : t * static_cast<float>(m_times);
    while (m_completed < m_times) {
        if (!m_innerRunning) {
            m_inner->startWithTarget(target);
            m_innerRunning = true;
        }
        // With 4 runs and t = 0.6, position is 2.4: the first two runs are completed if still
        // open, and the third gets 0.4.
        if (position < static_cast<float>(m_completed + 1)) {
            m_inner->update(position - static_cast<float>(m_completed));
            return;
        }
        m_inner->update(1);
        if (interrupted()) return;
        m_innerRunning = false;
        ++m_completed;
        m_inner->stop();
    }
}

FiniteTimeAction* Repeat::reverse() const {
    FiniteTimeAction* inner = m_inner->reverse();
    return inner ? Repeat::create(inner, m_times) : nullptr;
}

} // namespace engine
