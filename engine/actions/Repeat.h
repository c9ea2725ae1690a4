#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Retained.h"

namespace engine {

// Runs an action a number of times in a row (restarting it from the target's state at the end of
// the previous run). Each run ends with the inner action's update(1), also when one frame covers
// several runs.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return m_inner; }

private:
    Repeat() = default;

    Retained<FiniteTimeAction> m_inner;
    unsigned m_times = 0;
    unsigned m_completed = 0;
    bool m_innerRunning = false;
    unsigned m_run = 0;
};

} // namespace engine
