#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Retained.h"

namespace engine {

// Runs an interval action again and again until stopped; never done. Time left over when a run
// ends in the middle of a frame goes to the next run, so the rhythm does not drift. A zero-length
// inner action runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    // Repeats the reversed inner action; null when it has no reverse.
    RepeatForever* reverse() const;

    ActionInterval* getInnerAction() const { return m_inner; }

private:
    RepeatForever() = default;

    Retained<ActionInterval> m_inner;
    unsigned m_run = 0;
};

} // namespace engine
