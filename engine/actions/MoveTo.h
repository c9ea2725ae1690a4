#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the target to a position (points, parent space); lands on it exactly.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float seconds, const Point& position);
    bool initWithDuration(float seconds, const Point& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override { return nullptr; }

private:
    MoveTo() = default;

    Point m_end;
};

} // namespace engine
