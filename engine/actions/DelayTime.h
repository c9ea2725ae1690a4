#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Does nothing for its duration; used to space the parts of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);

    void update(float) override {}
    FiniteTimeAction* reverse() const override;

private:
    DelayTime() = default;
};

} // namespace engine
