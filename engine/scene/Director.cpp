/*
 * Steps the engine frame by frame and moves scenes on and off the stage. The push, pop and replace
 * calls edit the stack at once but merely note the next scene; mainLoop runs the scheduler, then
 * makes that change in setNextScene, then draws. Between a request and the next step the running
 * scene can therefore differ from the top of the stack, and m_runningScene keeps a popped or
 * replaced scene alive until it has left. end() likewise sets a flag, and the following step tears
 * everything down.
 */
#include "engine/scene/Director.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLView.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/TransitionScene.h"

#include <algorithm>

namespace engine {

namespace {
// Takes over the creation reference of a new object.
template <typename T>
Retained<T> adopt(T* object) {
    Retained<T> held(object);
    // A new object starts with one reference; the holder makes it two and this brings it back to
    // one. Releasing before holding would destroy it.
    object->release();
    return held;
}

// Makes a scene leave the stage (when on it) and stops its actions and callbacks.
void tearDown(Scene* scene) {
    if (!scene) return;
    // Exit and cleanup code may drop other references to the scene; this one keeps it alive until
    // cleanup returns.
    Retained<Scene> keep(scene);
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanup();
}
} // namespace

Director* Director::getInstance() {
    // Created on first use and kept to the end of the process.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : m_scheduler(adopt(new Scheduler())), m_actionManager(adopt(new ActionManager())),
      m_touchDispatcher(adopt(new TouchDispatcher())) {
    registerSystemTargets();
}

Director::~Director() = default;

void Director::registerSystemTargets() {
    m_scheduler->scheduleUpdateForTarget(m_actionManager.get(), Scheduler::kPrioritySystem, false);
}

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (!scene || m_runningScene || !m_scenes.empty()) return;
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    m_sendCleanupToScene = false;
    m_scenes.emplace_back(scene);
    m_nextScene = scene;
}

void Director::popScene() {
    if (m_scenes.empty()) return;
    m_scenes.pop_back();
    if (m_scenes.empty()) {
        // No next scene is set here: the last scene stays running until the purge in the next step
        // makes it leave.
        end();
        return;
    }
    m_sendCleanupToScene = true;
    m_nextScene = m_scenes.back();
}

void Director::popToRootScene() {
    if (m_scenes.size() <= 1) return;
    while (m_scenes.size() > 1) {
        Retained<Scene> popped = m_scenes.back();
        m_scenes.pop_back();
        // The running scene leaves in setNextScene; scenes below it are off stage already.
        if (popped != m_runningScene) tearDown(popped);
    }
    m_sendCleanupToScene = true;
    m_nextScene = m_scenes.back();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (m_scenes.empty()) {
        pushScene(scene);
        return;
    }
    m_sendCleanupToScene = true;
    m_scenes.back() = scene;
    m_nextScene = scene;
}

void Director::setNextScene() {
    Retained<Scene> next = std::move(m_nextScene);
    Retained<Scene> old = m_runningScene;
    if (next == old) return;
    auto* oldTransition = dynamic_cast<TransitionScene*>(old.get());
    auto* newTransition = dynamic_cast<TransitionScene*>(next.get());
    // A scene covered by a push is still on the stack: it exits but skips cleanup, so its actions
    // and callbacks are not removed here and can serve its return. A popped or replaced scene is
    // cleaned up.
    const bool oldStays = std::find(m_scenes.begin(), m_scenes.end(), old) != m_scenes.end();

    // A transition takes its outgoing scene over and makes it leave; any other scene leaves now
    // (also when the new scene is a transition from another scene, e.g. one popped back to).
    if (old && !(newTransition && newTransition->getOutScene() == old.get())) {
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        if (!oldStays) old->cleanup();
        // A transition that was cut short by another scene leaves its incoming scene behind.
        if (oldTransition && oldTransition->getInScene() != next.get()) tearDown(oldTransition->getInScene());
    }
    m_runningScene = next;
    if (next && !next->isRunning()) {
        next->onEnter();
        // onEnter may already have ended the scene's run, for example by calling reset(), so both
        // conditions are tested again.
        if (next == m_runningScene && next->isRunning()) next->onEnterTransitionDidFinish();
    }
}

// --- view and geometry ---

void Director::setOpenGLView(GLView* view) { m_view = view; }

Size Director::getWinSize() const { return m_view ? m_view->getDesignResolutionSize() : Size(); }

Size Director::getWinSizeInPixels() const { return getWinSize() * m_contentScaleFactor; }

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : Size(); }

Point Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Point(); }

void Director::setContentScaleFactor(float factor) {
    if (factor > 0) m_contentScaleFactor = factor;
}

Point Director::convertToGL(const Point& viewPoint) const {
    // Mirrors y about the canvas height: with height 320, y 20 becomes 300. convertToUI is the
    // same flip, so each undoes the other.
    return Point(viewPoint.x, getWinSize().height - viewPoint.y);
}

Point Director::convertToUI(const Point& glPoint) const {
    return Point(glPoint.x, getWinSize().height - glPoint.y);
}

// --- main loop ---

void Director::mainLoop(float dt) {
    // Tested before the stopped flag, so end() works on a stopped director too.
    if (m_purgeInNextLoop) {
        purge();
        return;
    }
    if (m_animationStopped) return;
    Retained<Director> self(this);
    m_deltaTime = dt;
    // Timers and actions run before the scene change, so a scene requested by one of them is
    // already on stage for this frame's drawing.
    if (!m_paused) m_scheduler->update(dt);
    if (m_nextScene) setNextScene();
    drawScene();
    ++m_totalFrames;
    AutoreleasePool::current()->drain();
}

void Director::drawScene() {
    if (m_renderBackend) m_renderBackend->beginFrame();
    if (m_runningScene) {
        Retained<Scene> scene = m_runningScene;
        scene->visit(AffineTransform::identity());
    }
    if (m_renderBackend) m_renderBackend->endFrame();
    if (m_view) m_view->swapBuffers();
}

void Director::setGLDefaultValues() {
    if (m_renderBackend) m_renderBackend->restoreDefaultState();
}

void Director::purge() {
    Retained<GLView> view = m_view;
    reset();
    if (view) view->end();
}

void Director::reset() {
    m_purgeInNextLoop = false;
    // The scenes are taken out of the members before any teardown, so exit code that asks for the
    // running scene or the stack finds neither.
    Retained<Scene> running = std::move(m_runningScene);
    std::vector<Retained<Scene>> scenes = std::move(m_scenes);
    m_scenes.clear();
    Retained<Scene> next = std::move(m_nextScene);
    // Every scene once: the running one (with a transition's two scenes), the stack, the next one.
    std::vector<Retained<Scene>> all;
    auto collect = [&all](Scene* scene) {
        // A scene can be both running and on the stack; the list takes it once, so that its
        // cleanup runs once.
        if (scene && std::find(all.begin(), all.end(), scene) == all.end()) all.emplace_back(scene);
    };
    collect(running);
    if (auto* transition = dynamic_cast<TransitionScene*>(running.get())) {
        collect(transition->getInScene());
        collect(transition->getOutScene());
    }
    for (const auto& scene : scenes) collect(scene);
    collect(next);
    for (const auto& scene : all) tearDown(scene);

    m_scheduler->unscheduleAll();
    m_scheduler->setTimeScale(1.0f);
    m_actionManager->removeAllActions();
    m_touchDispatcher->removeAllDelegates();
    m_touchDispatcher->setDispatchEvents(true);
    // Has to come after unscheduleAll, which clears the action manager's update as well; without
    // it actions would no longer advance.
    registerSystemTargets();

    m_sendCleanupToScene = false;
    m_paused = false;
    m_animationStopped = false;
    m_animationInterval = 1.0 / 60.0;
    m_displayStats = false;
    m_contentScaleFactor = 1.0f;
    m_totalFrames = 0;
    m_deltaTime = 0;
    // The view may outlive this call, as it does in purge(), so its touches are cleared before it
    // is let go.
    if (m_view) m_view->resetTouches();
    m_view.reset();
    m_renderBackend = nullptr;
}

} // namespace engine
