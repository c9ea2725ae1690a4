#pragma once

#include "engine/scene/TransitionEaseScene.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class ActionInterval;

// The incoming scene slides in from the right while the outgoing scene slides out to the left,
// both over the duration (eased out with rate 2). The outgoing scene is drawn on top.
class TransitionSlideInR : public TransitionScene, public TransitionEaseScene {
public:
    static TransitionSlideInR* create(float duration, Scene* scene);

    void onEnter() override;
    ActionInterval* easeActionWithAction(ActionInterval* action) override;

protected:
    void sceneOrder() override { m_isInSceneOnTop = false; }
    // Places the incoming scene just right of the screen.
    virtual void initScenes();
    // The move both scenes make (a new action each call).
    virtual ActionInterval* action();
};

} // namespace engine
