#pragma once

namespace engine {

class Touch;

// Receives single touches from the TouchDispatcher. touchBegan is asked for every new touch (in
// priority order); answering true claims the touch, and only a claimer gets its moved, ended and
// cancelled calls. Every operation has an empty default.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;

    virtual bool touchBegan(Touch*) { return false; }
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
};

} // namespace engine
