#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Retained.h"

namespace engine {

class Array;

// Runs two actions one after the other; longer sequences nest. A frame that crosses from the
// first action to the second gives the first its final update (t = 1) and the second its share of
// the frame in the same step. Zero-length parts (CallFunc and the like) at either end run on the
// first or the last step. Stopping the sequence stops the part that is running.
class Sequence : public ActionInterval {
public:
    // The actions in order, ending with nullptr; null when the list is empty.
    static Sequence* create(FiniteTimeAction* first, ...);
    // The FiniteTimeAction elements of the array in order; null when it is empty or holds
    // anything else.
    static Sequence* create(Array* actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Both parts reversed, in the opposite order; null when a part has no reverse.
    FiniteTimeAction* reverse() const override;

private:
    Sequence() = default;
    static Sequence* createFromList(FiniteTimeAction* const* actions, std::size_t count);

    Retained<FiniteTimeAction> m_actions[2];
    float m_split = 1;   // fraction of the whole at which the second part begins
    int m_current = -1;  // part running: -1 none yet, 0 first, 1 second, 2 finished or stopped
    unsigned m_run = 0;  // counts starts, so a callback that restarts the sequence is noticed
};

} // namespace engine
