#pragma once

namespace engine {

class ActionInterval;

// A transition whose moves can be eased: it wraps each of its actions through this.
class TransitionEaseScene {
public:
    virtual ~TransitionEaseScene() = default;
    // Returns the eased action (autoreleased).
    virtual ActionInterval* easeActionWithAction(ActionInterval* action) = 0;
};

} // namespace engine
