#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. The first step after start applies the state at time 0
// whatever its dt (the frame that started the action may have begun long before it); every later
// step advances by dt. The last update of a run is always called with exactly t = 1; a zero
// duration gives that on the first step. Elapsed time is summed in double precision and counts as
// the full duration within a microsecond, so that float frame times such as 1/60 s add up to whole
// durations on the expected frame (a 1.5 s action at 1/60 s per frame ends on its 91st step).
class ActionInterval : public FiniteTimeAction {
public:
    float getElapsed() const { return static_cast<float>(m_elapsed); }

    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;

protected:
    ActionInterval() = default;
    bool initWithDuration(float seconds);

private:
    double m_elapsed = 0;
    bool m_firstTick = true;
};

} // namespace engine
