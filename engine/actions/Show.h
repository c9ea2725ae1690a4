#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the target visible. Reverse: Hide.
class Show : public ActionInstant {
public:
    static Show* create();

    void update(float t) override;
    FiniteTimeAction* reverse() const override;

private:
    Show() = default;
};

} // namespace engine
