#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target by an angle (degrees, clockwise) from its rotation at start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    bool initWithDuration(float seconds, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;

private:
    RotateBy() = default;

    float m_angle = 0;
    float m_start = 0;
};

} // namespace engine
