/*
 * Keeps together what one scroll motion needs: a retained timer, the velocity its eased seconds
 * are multiplied by, and a running flag.
 */
#pragma once

#include "engine/base/Object.h"
#include "engine/base/Point.h"
#include "engine/base/Retained.h"
#include "kit/widgets/wrScrollTimer.h"

namespace wrenlib {

// A scroll timer paired with the velocity (points per second) it moves something by.
class wrScrollTimerData : public engine::Object {
public:
    static wrScrollTimerData* create();

    virtual wrScrollTimer* getTimer() const { return m_timer; }
    // Retained.
    virtual void setTimer(wrScrollTimer* timer) {
        if (timer != m_timer.get()) m_timer = timer;
    }
    virtual engine::Point getVelocity() const { return m_velocity; }
    virtual void setVelocity(const engine::Point& velocity) { m_velocity = velocity; }
    virtual bool getRunning() const { return m_running; }
    virtual void setRunning(bool running) { m_running = running; }

private:
    engine::Retained<wrScrollTimer> m_timer;
    engine::Point m_velocity;
    // Separate from the timer's own flag: the scroll view advances the timer only while this is
    // set, so clearing it halts the motion midway.
    bool m_running = false;
};

}  // namespace wrenlib
