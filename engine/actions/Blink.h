#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Blinks the target a number of times over the duration: each blink hides it for the first half
// of its period and shows it for the second. The visibility it had at start comes back at the
// end, and also when the blink is stopped early.
class Blink : public ActionInterval {
public:
    static Blink* create(float seconds, unsigned blinks);
    bool initWithDuration(float seconds, unsigned blinks);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;

private:
    Blink() = default;

    unsigned m_blinks = 0;
    bool m_originalVisible = true;
};

} // namespace engine
