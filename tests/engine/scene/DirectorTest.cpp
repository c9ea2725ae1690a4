/*
 * Drives a Director one frame at a time and compares a shared text journal with the exact order of
 * events expected. Scenes write their stage steps, ticks, cleanup and destruction into the
 * journal, and a fake view adds its buffer swap and end; a fake backend keeps a separate list. The
 * usual pattern is to queue a scene change, call td.step() so that it takes effect, then read and
 * empty the journal with take(). What happened in an earlier phase therefore has to be taken or
 * discarded before the next one is checked.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLView.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/TransitionScene.h"
#include "tests/support/StageLogger.h"
#include "tests/support/TestDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A scene that logs its stage steps, per-frame callback and end.
class LogScene : public testsupport::StageLogger<Scene> {
public:
    // Hands the reference from new to the autorelease pool, so the caller owns nothing. Once the
    // pool is drained, the scene lives as long as the director or a transition retains it, which
    // makes the "dead" entry show the moment the last of them lets go.
    static LogScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* s = new LogScene(name, log);
        s->init();
        s->autorelease();
        return s;
    }
    ~LogScene() override { log("dead"); }
    void cleanup() override {
        log("cleanup");
        Scene::cleanup();
    }
    void tick(float) { log("tick"); }

private:
    LogScene(std::string name, std::vector<std::string>* log) : StageLogger(std::move(name), log) {}
};

// Keeps the calls in order of arrival and not merely their number, so that a test can compare the
// whole sequence.
class CountingBackend : public RenderBackend {
public:
    void beginFrame() override { log.push_back("begin"); }
    void endFrame() override { log.push_back("end"); }
    void restoreDefaultState() override { log.push_back("defaults"); }
    std::vector<std::string> log;
};

class DirectorTest : public ::testing::Test {
protected:
    // Declared before td and so destroyed after it: a scene that dies while td is torn down still
    // writes here.
    std::vector<std::string> log;
    testsupport::TestDirector td;
    // Initialised after td, because members are set up in order of declaration. The pointer is
    // borrowed and is not released here.
    Director* d = Director::getInstance();

    // The log since the last call.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(DirectorTest, RunAndReplaceTakeEffectAtTheNextFrame) {
    LogScene* a = LogScene::create("a", &log);
    d->runWithScene(a);
    // runWithScene() only queues the scene; the running slot stays empty until the step below.
    EXPECT_EQ(d->getRunningScene(), nullptr);
    td.step();
    EXPECT_EQ(d->getRunningScene(), a);
    EXPECT_EQ(take(), (Log{"enter a", "finish a"}));
    a->schedule(schedule_selector(LogScene::tick));

    LogScene* b = LogScene::create("b", &log);
    d->replaceScene(b);
    EXPECT_EQ(d->getRunningScene(), a);
    // Still one scene: b has taken over a's place on the stack, while a keeps the running slot
    // until the next step.
    EXPECT_EQ(d->getSceneCount(), 1u);
    td.step();
    // a still ticks in this frame's scheduler step, then leaves, is cleaned and released.
    EXPECT_EQ(take(), (Log{"tick a", "start a", "exit a", "cleanup a", "enter b", "finish b", "dead a"}));
    EXPECT_EQ(d->getRunningScene(), b);
    // The replaced scene is not coming back, so the director reports that it is to be cleaned up.
    // This matches the "cleanup a" entry above.
    EXPECT_TRUE(d->isSendCleanupToScene());
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowPausedAndPopResumesIt) {
    LogScene* a = LogScene::create("a", &log);
    d->runWithScene(a);
    td.step();
    a->schedule(schedule_selector(LogScene::tick));
    take();
    LogScene* b = LogScene::create("b", &log);
    d->pushScene(b);
    td.step();
    // The difference from a replacement is the absence of "cleanup a" and "dead a": a leaves the
    // stage but keeps its callbacks and its place on the stack.
    EXPECT_EQ(take(), (Log{"tick a", "start a", "exit a", "enter b", "finish b"}));
    EXPECT_EQ(d->getSceneCount(), 2u);
    td.step(0.1f, 3); // a's callback is paused, not gone
    EXPECT_EQ(take(), Log{});
    d->popScene();
    td.step();
    // No "tick a" here, although a is back on stage: the scheduler step of a frame comes before
    // the scene change, so a's callback first runs again in the following frame.
    EXPECT_EQ(take(), (Log{"start b", "exit b", "cleanup b", "enter a", "finish a", "dead b"}));
    td.step();
    EXPECT_EQ(take(), (Log{"tick a"}));
    EXPECT_EQ(d->getSceneCount(), 1u);
}

TEST_F(DirectorTest, PopToRootCleansEveryScenePoppedAndPoppingTheLastEnds) {
    d->runWithScene(LogScene::create("a", &log));
    td.step();
    d->pushScene(LogScene::create("b", &log));
    td.step();
    d->pushScene(LogScene::create("c", &log));
    td.step();
    take();
    d->popToRootScene();
    td.step();
    // b left the stage when c was pushed, so it gets its cleanup without a second "start" or
    // "exit". c is on stage and goes through the full way out before a enters again.
    EXPECT_EQ(take(), (Log{"cleanup b", "dead b", "start c", "exit c", "cleanup c", "enter a", "finish a", "dead c"}));
    d->popScene();
    // The stack is empty at once, but a holds the running slot until the step, which is why its
    // exit is logged after that step.
    EXPECT_EQ(d->getSceneCount(), 0u);
    td.step(); // the director ends: the last scene leaves
    EXPECT_EQ(take(), (Log{"start a", "exit a", "cleanup a", "dead a"}));
    EXPECT_EQ(d->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, PauseStopsTheSchedulerAndStopAnimationStopsEverything) {
    LogScene* a = LogScene::create("a", &log);
    d->runWithScene(a);
    td.step();
    a->schedule(schedule_selector(LogScene::tick));
    take();
    d->pause();
    td.step(0.1f, 2);
    EXPECT_EQ(take(), Log{});
    d->resume();
    td.step();
    // One tick for one frame: the two paused frames are not made up for after resume().
    EXPECT_EQ(take(), (Log{"tick a"}));

    const unsigned frames = d->getTotalFrames();
    d->stopAnimation();
    // Queued while the animation is stopped. The two steps below neither count as frames nor make
    // the change; it waits for the first step after startAnimation().
    d->replaceScene(LogScene::create("b", &log));
    td.step(0.1f, 2);
    EXPECT_EQ(d->getTotalFrames(), frames);
    EXPECT_EQ(take(), Log{});
    d->startAnimation();
    td.step();
    // The reference that create() gave to the pool is gone by now, so just the director's own two
    // are counted.
    EXPECT_EQ(d->getRunningScene()->retainCount(), 2u); // the stack and the running slot
    EXPECT_EQ(d->getTotalFrames(), frames + 1);
}

TEST_F(DirectorTest, DrawRunsBetweenTheBackendsBeginAndEndAndThePoolIsDrained) {
    CountingBackend backend;
    d->setRenderBackend(&backend);
    d->runWithScene(Scene::create());
    int deaths = 0;
    // Counts through a pointer to a local of the test, because the object itself is already
    // destroyed when the count is read.
    struct Mortal : Object {
        explicit Mortal(int* d) : deaths(d) {}
        ~Mortal() override { ++*deaths; }
        int* deaths;
    };
    (new Mortal(&deaths))->autorelease();
    // One step does both things under test: it brackets the drawing with begin and end, and drains
    // the pool that held the last reference to Mortal.
    td.step(0.25f);
    d->setGLDefaultValues();
    // "defaults" comes last because setGLDefaultValues() is called after the step and goes
    // straight to the backend.
    EXPECT_EQ(backend.log, (Log{"begin", "end", "defaults"}));
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(d->getDeltaTime(), 0.25f);
}

namespace {
// log must be set before the view is used, since both overrides dereference it without a check.
class RecordingView : public GLView {
public:
    void swapBuffers() override { log->push_back("swap"); }
    void end() override { log->push_back("view end"); }
    std::vector<std::string>* log = nullptr;
};
} // namespace

TEST_F(DirectorTest, EndLetsTheScenesGoAndEndsTheViewAtTheNextStep) {
    Retained<RecordingView> view(new RecordingView());
    // Gives back the reference from new, leaving the one that Retained holds: the count goes from
    // 1 to 2 and back to 1.
    view->release();
    view->log = &log;
    view->setFrameSize(480, 320);
    d->setOpenGLView(view);
    CountingBackend backend;
    d->setRenderBackend(&backend);
    d->runWithScene(LogScene::create("a", &log));
    td.step();
    EXPECT_EQ(take(), (Log{"enter a", "finish a", "swap"}));
    EXPECT_EQ(backend.log, (Log{"begin", "end"}));
    d->end();
    EXPECT_EQ(d->getRunningScene() != nullptr, true); // nothing happens before the next step
    td.step();
    // The order matters: the scene leaves and dies before the view is ended, so its teardown still
    // happens with a view in place.
    EXPECT_EQ(take(), (Log{"start a", "exit a", "cleanup a", "dead a", "view end"}));
    EXPECT_EQ(d->getOpenGLView(), nullptr);
    td.step();
    // Still the one "begin" and "end" from the first frame; neither of the two later steps added
    // another pair.
    EXPECT_EQ(backend.log.size(), 2u); // the backend was dropped too
}

TEST_F(DirectorTest, TransitionStartsTheIncomingSceneAndHandsOverAFrameAfterFinish) {
    LogScene* a = LogScene::create("a", &log);
    d->runWithScene(a);
    td.step();
    LogScene* b = LogScene::create("b", &log);
    // The transition takes the running scene as its outgoing one at creation, so a has to be on
    // stage before this call.
    TransitionScene* t = TransitionScene::create(0.3f, b);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getInScene(), b);
    EXPECT_EQ(t->getOutScene(), a);
    EXPECT_FLOAT_EQ(t->getDuration(), 0.3f);
    EXPECT_TRUE(t->isInSceneOnTop());
    take();
    d->replaceScene(t);
    td.step();
    EXPECT_EQ(d->getRunningScene(), t);
    // Both scenes are now on stage: a has been told that it is leaving but has no "exit" yet, and
    // b has entered without its "finish".
    EXPECT_EQ(take(), (Log{"start a", "enter b"}));
    EXPECT_FALSE(d->getTouchDispatcher()->isDispatchEvents());

    // Displaces both scenes as a half-done effect would, so that the checks after finish() prove a
    // reset: a goes from (-100, 0) and b from (40, 0) at half size back to the origin at full
    // size.
    a->setPosition(-100, 0);
    b->setPosition(40, 0);
    b->setScale(0.5f);
    t->finish();
    EXPECT_EQ(b->getPosition(), Point(0, 0));
    EXPECT_EQ(b->getScale(), 1.0f);
    EXPECT_EQ(a->getPosition(), Point(0, 0));
    EXPECT_EQ(d->getRunningScene(), t);
    td.step();
    EXPECT_EQ(d->getRunningScene(), b);
    // b was already on stage, so the handover brings no second "enter b" and no "exit b", just the
    // "finish b" that was held back.
    EXPECT_EQ(take(), (Log{"exit a", "finish b", "cleanup a", "dead a"}));
    EXPECT_TRUE(d->getTouchDispatcher()->isDispatchEvents());
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(d->getSceneCount(), 1u);
}

TEST_F(DirectorTest, TransitionOverAPushKeepsTheOutgoingScene) {
    LogScene* a = LogScene::create("a", &log);
    d->runWithScene(a);
    td.step();
    LogScene* b = LogScene::create("b", &log);
    d->pushScene(TransitionScene::create(0.3f, b));
    td.step();
    static_cast<TransitionScene*>(d->getRunningScene())->finish();
    td.step();
    take();
    EXPECT_EQ(d->getRunningScene(), b);
    // a is still at the bottom, and b has taken the transition's place above it. A count of 3
    // would mean that the transition had stayed on the stack.
    EXPECT_EQ(d->getSceneCount(), 2u);
    d->popScene();
    td.step();
    // The same journal as popping a scene that was pushed without a transition.
    EXPECT_EQ(take(), (Log{"start b", "exit b", "cleanup b", "enter a", "finish a", "dead b"}));
}

TEST_F(DirectorTest, TransitionRefusesNullOrTheRunningScene) {
    LogScene* a = LogScene::create("a", &log);
    d->runWithScene(a);
    td.step();
    EXPECT_EQ(TransitionScene::create(0.3f, nullptr), nullptr);
    EXPECT_EQ(TransitionScene::create(0.3f, a), nullptr);
    d->replaceScene(nullptr); // ignored
    td.step();
    EXPECT_EQ(d->getRunningScene(), a);
}

TEST_F(DirectorTest, ResetTearsDownEverythingWithoutLeaks) {
    // Taken as a baseline, because the director and its helpers may already account for live
    // objects.
    const long before = Object::liveObjectCount();
    {
        // Collects the temporary references and drops them at the closing brace, so that the
        // scenes still alive afterwards are those held by the director's side.
        AutoreleasePoolScope pool;
        LogScene* a = LogScene::create("a", &log);
        d->runWithScene(a);
        td.step();
        a->schedule(schedule_selector(LogScene::tick), 0.5f);
        LogScene* b = LogScene::create("b", &log);
        b->addChild(Node::create());
        d->pushScene(b);
        td.step();
        // Leaves a transition under way on purpose: reset() then has to let go of a below, b on
        // its way out and c on its way in.
        d->replaceScene(TransitionScene::create(1.0f, LogScene::create("c", &log)));
        td.step();
    }
    d->reset();
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_EQ(d->getSceneCount(), 0u);
    EXPECT_EQ(d->getOpenGLView(), nullptr);
    // The running transition had switched touch dispatching off, so reset() has to switch it on
    // again.
    EXPECT_TRUE(d->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(Object::liveObjectCount(), before);
}
