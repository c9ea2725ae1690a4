#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Point.h"

namespace engine {

// Moves the target by a vector (points) from where it is when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, const Point& delta);
    bool initWithDuration(float seconds, const Point& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FiniteTimeAction* reverse() const override;

    const Point& getDelta() const { return m_delta; }

protected:
    MoveBy() = default;

    Point m_delta;
    Point m_start;
};

} // namespace engine
