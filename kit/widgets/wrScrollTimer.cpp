/*
 * Turns frame time into eased time: update() accumulates elapsed seconds, passes the target the
 * growth of the eased value, then signals the end.
 */
#include "kit/widgets/wrScrollTimer.h"

#include <cmath>

#include "engine/base/Retained.h"
#include "kit/widgets/wrScrollTimerDelegate.h"

namespace wrenlib {

wrScrollTimer* wrScrollTimer::create(wrScrollTimerDelegate* target, float rate) {
    auto* timer = new wrScrollTimer(target, rate);
    timer->reset();
    timer->autorelease();
    return timer;
}

void wrScrollTimer::reset() {
    m_running = true;
    m_elapsed = 0;
    m_lastValue = 0;
    m_duration = 0;
    ++m_generation;
}

void wrScrollTimer::update(float delta) {
    if (!m_running) return;
    // The target may release this timer inside tick().
    engine::Retained<wrScrollTimer> keep(this);
    m_elapsed += delta;
    bool finished = false;
    if (m_elapsed >= m_duration) {
        m_elapsed = m_duration;
        m_running = false;
        finished = true;
    }
    float fraction = m_elapsed / m_duration;
    if (!(fraction < 1)) fraction = 1;  // also a span of 0
    // With rate 2 and duration 0.5, elapsed 0.125 gives sqrt(0.25) * 0.5 = 0.25.
    const float value = std::pow(fraction, 1.0f / m_rate) * m_duration;
    // If tick() calls reset(), the counter differs and the new run is not reported as finished.
    const unsigned generation = m_generation;
    const float reported = value - m_lastValue;
    m_lastValue = value;
    if (m_target != nullptr) m_target->tick(reported, this);
    if (finished && generation == m_generation && m_target != nullptr) m_target->timerFinished(this);
}

}  // namespace wrenlib
