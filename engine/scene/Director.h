#pragma once

#include "engine/base/Object.h"
#include "engine/base/Point.h"
#include "engine/base/Retained.h"
#include "engine/base/Size.h"

#include <vector>

namespace engine {

class ActionManager;
class GLView;
class RenderBackend;
class Scene;
class Scheduler;
class TouchDispatcher;

// Runs the scenes: a stack of scenes of which the top one runs, changed only between frames, and
// the main loop that drives the scheduler (and through it the actions) and the drawing.
// One instance per process; owns the Scheduler, ActionManager and TouchDispatcher.
class Director : public Object {
public:
    static Director* getInstance();

    // Scene changes take effect at the next mainLoop step (the stack changes at once).
    // Null scenes are ignored; runWithScene is ignored when a scene already runs.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    // Pops the top scene; popping the last one ends the director.
    void popScene();
    void popToRootScene();
    void replaceScene(Scene* scene);
    // The scene that is drawn now (a transition while one runs); null before the first frame.
    Scene* getRunningScene() const { return m_runningScene.get(); }
    unsigned getSceneCount() const { return static_cast<unsigned>(m_scenes.size()); }
    // The stack from the bottom (0) up; null past the top.
    Scene* getSceneAt(unsigned index) const { return index < m_scenes.size() ? m_scenes[index].get() : nullptr; }
    // The top of the stack: the scene that runs once the pending change (if any) is made.
    Scene* getTopScene() const { return m_scenes.empty() ? nullptr : m_scenes.back().get(); }
    // Whether the last scene change asked for the outgoing scene to be cleaned up (replace, pop).
    bool isSendCleanupToScene() const { return m_sendCleanupToScene; }

    // Ends at the next mainLoop step: every scene leaves and is released, the view is ended.
    void end() { m_purgeInNextLoop = true; }
    // Paused: no scheduler steps (so no actions or timers); scene changes and drawing go on.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    // Stopped: mainLoop does nothing at all until started again.
    void stopAnimation() { m_animationStopped = true; }
    void startAnimation() { m_animationStopped = false; }
    bool isAnimationStopped() const { return m_animationStopped; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool display) { m_displayStats = display; }
    bool isDisplayStats() const { return m_displayStats; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_view.get(); }
    // The design canvas in points (the frame when no design resolution is set; (0, 0) without a view).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    // View points (origin top left of the canvas) <-> GL points (origin bottom left).
    Point convertToGL(const Point& viewPoint) const;
    Point convertToUI(const Point& glPoint) const;

    // One frame: the scheduler (unless paused), the pending scene change, the visit of the
    // running scene between the render backend's begin/end, then the current autorelease pool
    // is drained. dt in seconds.
    void mainLoop(float dt);

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher.get(); }
    unsigned getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_deltaTime; }
    // Borrowed; null to remove.
    void setRenderBackend(RenderBackend* backend) { m_renderBackend = backend; }
    RenderBackend* getRenderBackend() const { return m_renderBackend; }
    // Restores the render backend's default device state (after the surface was recreated).
    void setGLDefaultValues();

    // Tears every scene down (exit and cleanup), clears the scheduler, the actions and the touch
    // delegates, drops the view and the render backend and restores every default. For tests.
    void reset();

private:
    Director();
    ~Director() override;

    void setNextScene();
    void purge();
    void registerSystemTargets();
    void drawScene();

    std::vector<Retained<Scene>> m_scenes;
    Retained<Scene> m_runningScene;
    Retained<Scene> m_nextScene;
    bool m_sendCleanupToScene = false;

    bool m_purgeInNextLoop = false;
    bool m_paused = false;
    bool m_animationStopped = false;
    double m_animationInterval = 1.0 / 60.0;
    bool m_displayStats = false;
    float m_contentScaleFactor = 1.0f;
    unsigned m_totalFrames = 0;
    float m_deltaTime = 0;

    Retained<GLView> m_view;
    RenderBackend* m_renderBackend = nullptr;
    Retained<Scheduler> m_scheduler;
    Retained<ActionManager> m_actionManager;
    Retained<TouchDispatcher> m_touchDispatcher;
};

} // namespace engine
