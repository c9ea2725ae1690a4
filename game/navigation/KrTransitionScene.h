#pragma once

#include "engine/scene/TransitionEaseScene.h"
#include "engine/scene/TransitionScene.h"

namespace kerrow {

// The game's scene change: the incoming scene slides in from the right while the outgoing one
// slides out to the left, both eased out, the outgoing scene drawn on top. When the slide ends
// the incoming scene is put back at the director's visible origin.
class KrTransitionScene : public engine::TransitionScene, public engine::TransitionEaseScene {
public:
    // Duration in seconds. Null when the scene is null or already running.
    static KrTransitionScene* create(float duration, engine::Scene* scene);

    // Ease-out of the action with rate 2.
    engine::ActionInterval* easeActionWithAction(engine::ActionInterval* action) override;
    void onEnter() override;

    // Places the incoming scene at the director's visible origin.
    void fixPosition();

protected:
    void sceneOrder() override;
    // Moves the incoming scene right by its width (less half a point) from where it is.
    virtual void initScenes();
    // A move to the left by the incoming scene's width (less half a point) over the duration.
    virtual engine::ActionInterval* action();
};

} // namespace kerrow
