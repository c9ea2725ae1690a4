#pragma once

#include "engine/base/Object.h"
#include "kit/widgets/wrUpdatableProtocol.h"

namespace wrenlib {

class wrScrollTimerDelegate;

// An eased timer over a span of `duration` seconds: each update reports to the target how much
// eased time passed, the eased time being duration * (elapsed / duration)^(1 / rate). With a
// rate above 1 it runs fast at the start and slow at the end; over the whole span the reported
// deltas add up to the duration.
class wrScrollTimer : public engine::Object, public wrUpdatableProtocol {
public:
    // The target is borrowed. The timer starts running with a duration of 0.
    static wrScrollTimer* create(wrScrollTimerDelegate* target, float rate);

    // Advances by delta seconds; nothing when not running.
    void update(float delta) override;
    virtual wrScrollTimerDelegate* getTarget() const { return m_target; }
    virtual float getRate() const { return m_rate; }
    virtual float getDuration() const { return m_duration; }
    virtual void setDuration(float duration) { m_duration = duration; }
    // Free for the target's use; not owned.
    virtual void* getUserData() const { return m_userData; }
    virtual void setUserData(void* data) { m_userData = data; }

    // Running again from the start, with elapsed time, reported value and duration 0 (so the
    // duration must be set after every reset).
    void reset();
    bool isRunning() const { return m_running; }
    float getElapsed() const { return m_elapsed; }
    float getLastValue() const { return m_lastValue; }

private:
    wrScrollTimer(wrScrollTimerDelegate* target, float rate) : m_target(target), m_rate(rate) {}

    wrScrollTimerDelegate* m_target;
    float m_rate;
    float m_duration = 0;
    void* m_userData = nullptr;
    float m_elapsed = 0;
    float m_lastValue = 0;
    bool m_running = true;
    // Counts resets, so that an update can tell whether the target restarted the timer.
    unsigned m_generation = 0;
};

}  // namespace wrenlib
