/*
 * Plays scene transitions frame by frame through a test director and checks which scene runs,
 * where both scenes stand, what is drawn and when touches get through. A transition is itself a
 * scene: it is handed to the director in place of the incoming one, which becomes the running
 * scene only when the transition is over. The helpers record what cannot be read from a scene
 * directly, namely the touches a layer received and the order of drawing.
 */
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionSlideInR.h"
#include "tests/support/TestDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class Tapped : public Layer {
public:
    static Tapped* create() {
        auto* l = new Tapped();
        l->init();
        l->autorelease();
        return l;
    }
    // Counts only touches that were really dispatched, so a count of zero proves that the touch
    // was held back.
    bool touchBegan(Touch*) override {
        ++taps;
        return true;
    }
    int taps = 0;
};

class DrawnScene : public Scene {
public:
    static DrawnScene* create(std::vector<std::string>* log, const char* name) {
        auto* s = new DrawnScene();
        s->init();
        s->m_log = log;
        s->m_name = name;
        s->autorelease();
        return s;
    }
    void draw() override { m_log->push_back(m_name); }

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

class SlideTest : public ::testing::Test {
protected:
    testsupport::TestDirector td{960, 640};
    // Members are built in declaration order, so the test director is in place before the
    // singleton is fetched.
    Director* d = Director::getInstance();
};

} // namespace

TEST_F(SlideTest, IncomingSceneSlidesInFromTheRightAndTakesOverAFrameAfterTheEnd) {
    td.setDesignResolution(480, 320, ResolutionPolicy::NoBorder);
    Scene* a = Scene::create();
    Tapped* layer = Tapped::create();
    layer->setTouchEnabled(true);
    a->addChild(layer);
    d->runWithScene(a);
    td.step(0.125f);
    // Keeps the outgoing scene and its child layer alive after the director lets go, because both
    // are examined once b has taken over.
    Retained<Scene> outgoing(a);

    Scene* b = Scene::create();
    TransitionSlideInR* slide = TransitionSlideInR::create(0.5f, b);
    ASSERT_NE(slide, nullptr);
    EXPECT_FALSE(slide->isInSceneOnTop());
    d->replaceScene(slide);
    td.step(0.125f); // the slide starts: b waits just right of the screen
    EXPECT_EQ(d->getRunningScene(), slide);
    EXPECT_EQ(b->getPosition(), Point(480, 0));
    EXPECT_TRUE(b->isRunning());

    td.touchBegin(1, 100, 100); // touches are off while the slide runs
    td.touchEnd(1, 100, 100);
    EXPECT_EQ(layer->taps, 0);

    td.step(0.125f); // the first step of the moves applies their start
    EXPECT_EQ(b->getPosition(), Point(480, 0));
    float lastX = 480;
    // These steps bring the elapsed time to 0.125, 0.25 and 0.375 of 0.5. Only a falling x is
    // required, so the check does not depend on the shape of the movement.
    for (int frame = 0; frame < 3; ++frame) {
        td.step(0.125f);
        const float x = b->getPositionX();
        EXPECT_LT(x, lastX);
        EXPECT_NEAR(a->getPositionX(), x - 480, 1e-3f); // both move together
        lastX = x;
    }
    td.step(0.125f);
    // The move ended on this frame: both scenes are reset, the outgoing one hidden, and the
    // transition still runs for one more frame.
    EXPECT_EQ(b->getPosition(), Point(0, 0));
    EXPECT_EQ(a->getPosition(), Point(0, 0));
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(d->getRunningScene(), slide);
    td.step(0.125f);
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(d->getTouchDispatcher()->isDispatchEvents());
    EXPECT_FALSE(d->getTouchDispatcher()->isRegistered(layer)); // the outgoing layer left the stage
}

TEST_F(SlideTest, AFirstSceneCanSlideInOverNothing) {
    Scene* b = Scene::create();
    d->runWithScene(TransitionSlideInR::create(0.25f, b));
    td.advance(1.0f, 0.125f);
    EXPECT_EQ(d->getRunningScene(), b);
    // The transition must not stay on the scene stack beneath b.
    EXPECT_EQ(d->getSceneCount(), 1u);
}

TEST_F(SlideTest, TheSceneOrderDecidesWhichSceneIsDrawnOnTop) {
    std::vector<std::string> log;
    d->runWithScene(DrawnScene::create(&log, "old"));
    td.step();
    d->replaceScene(TransitionScene::create(1.0f, DrawnScene::create(&log, "plain")));
    td.step();
    // Drops what earlier frames drew, so the log holds exactly one frame.
    log.clear();
    td.step();
    EXPECT_EQ(log, (std::vector<std::string>{"old", "plain"})); // the incoming scene last, on top
    // Ends the one-second transition early. The next step makes "plain" the running scene, and so
    // the outgoing one of the slide below.
    static_cast<TransitionScene*>(d->getRunningScene())->finish();
    td.step();
    d->replaceScene(TransitionSlideInR::create(1.0f, DrawnScene::create(&log, "slid")));
    td.step();
    log.clear();
    td.step();
    EXPECT_EQ(log, (std::vector<std::string>{"slid", "plain"})); // the outgoing scene on top
    // The scenes point at log, a local that dies before the fixture's director does, so they are
    // released while it still exists.
    d->reset();
}
