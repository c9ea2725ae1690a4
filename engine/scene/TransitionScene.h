#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that shows the change from the running scene (outgoing) to another (incoming) over a
// duration. Entering it starts the incoming scene and tells the outgoing one it is leaving;
// touches are off while it runs. Subclasses run their actions in onEnter and end with finish(),
// which resets both scenes and makes the incoming scene the running one on the next frame.
class TransitionScene : public Scene {
public:
    // Null when the scene is null or already the running scene.
    static TransitionScene* create(float duration, Scene* scene);
    virtual bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return m_inScene.get(); }
    Scene* getOutScene() const { return m_outScene.get(); }
    float getDuration() const { return m_duration; }
    // Set by sceneOrder() at initialisation.
    virtual bool isInSceneOnTop() const { return m_isInSceneOnTop; }

    // Resets both scenes (visible, position (0, 0), scale 1, rotation 0, skew 0), hides the
    // outgoing one and hands over to the incoming scene at the next frame, unless another scene
    // change was asked for meanwhile (that one wins; the incoming scene then leaves with this
    // transition).
    void finish();
    void hideOutShowIn();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Draws the two scenes in the order sceneOrder() chose.
    void draw() override;

protected:
    // Decides whether the incoming scene is drawn on top (default: yes).
    virtual void sceneOrder() { m_isInSceneOnTop = true; }

    Retained<Scene> m_inScene;
    Retained<Scene> m_outScene;
    float m_duration = 0;
    bool m_isInSceneOnTop = true;
    bool m_isSendCleanupToScene = false;
    bool m_handedOver = false; // the incoming scene took over (else it leaves with the transition)

private:
    void setNewScene(float dt);
};

} // namespace engine
