#pragma once

namespace wrenlib {

class wrScrollTimer;

// Receives a scroll timer's progress.
class wrScrollTimerDelegate {
public:
    // The span is over (not called when the timer was restarted during its last tick).
    virtual void timerFinished(wrScrollTimer* timer) = 0;
    // Eased seconds that passed since the previous tick.
    virtual void tick(float delta, wrScrollTimer* timer) = 0;

protected:
    ~wrScrollTimerDelegate() = default;
};

} // namespace wrenlib
