#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);
    bool initWithDuration(float seconds, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo() = default;

    float m_to = 0;
    float m_start = 0;
    float m_diff = 0;
};

} // namespace engine
