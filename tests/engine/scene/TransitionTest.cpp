#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/TransitionEaseScene.h"
#include "engine/scene/TransitionSlideInR.h"
#include "tests/support/StageLogger.h"
#include "tests/support/TestDirector.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A screen as the game builds them: placed at the visible origin, covering the visible area;
// logs its stage steps and its end.
class Screen : public testsupport::StageLogger<Scene> {
public:
    static Screen* create(const std::string& name, std::vector<std::string>* log) {
        auto* s = new Screen(name, log);
        s->init();
        s->autorelease();
        return s;
    }
    bool init() override {
        if (!Scene::init()) return false;
        Director* d = Director::getInstance();
        setAnchorPoint(Point(0, 0));
        setPosition(d->getVisibleOrigin());
        setContentSize(d->getVisibleSize());
        return true;
    }
    ~Screen() override { log("dead"); }

private:
    Screen(std::string name, std::vector<std::string>* log) : StageLogger(std::move(name), log) {}
};

// The game's slide built on the engine transition: the incoming scene starts just right of its
// own position, both scenes move by its width (eased out), then finish and a position fix.
class GameSlide : public TransitionScene, public TransitionEaseScene {
public:
    static GameSlide* create(float duration, Scene* scene) {
        auto* t = new GameSlide();
        if (!t->initWithDuration(duration, scene)) {
            delete t;
            return nullptr;
        }
        t->autorelease();
        return t;
    }
    ActionInterval* easeActionWithAction(ActionInterval* a) override { return EaseOut::create(a, 2.0f); }
    void onEnter() override {
        TransitionScene::onEnter();
        const float w = m_inScene->getContentSize().width - 0.5f;
        m_inScene->setPosition(m_inScene->getPosition() + Point(w, 0));
        m_inScene->runAction(easeActionWithAction(MoveBy::create(m_duration, Point(-w, 0))));
        m_outScene->runAction(Sequence::create(easeActionWithAction(MoveBy::create(m_duration, Point(-w, 0))),
                                               CallFunc::create(this, callfunc_selector(TransitionScene::finish)),
                                               CallFunc::create(this, callfunc_selector(GameSlide::fixPosition)),
                                               nullptr));
    }
    void fixPosition() { m_inScene->setPosition(Director::getInstance()->getVisibleOrigin()); }

protected:
    void sceneOrder() override { m_isInSceneOnTop = false; }
};

class SlideTest : public ::testing::Test {
protected:
    testsupport::TestDirector td{960, 640};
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
    EXPECT_EQ(d->getSceneCount(), 1u);
}

TEST_F(SlideTest, TheSceneOrderDecidesWhichSceneIsDrawnOnTop) {
    std::vector<std::string> log;
    d->runWithScene(DrawnScene::create(&log, "old"));
    td.step();
    d->replaceScene(TransitionScene::create(1.0f, DrawnScene::create(&log, "plain")));
    td.step();
    log.clear();
    td.step();
    EXPECT_EQ(log, (std::vector<std::string>{"old", "plain"})); // the incoming scene last, on top
    static_cast<TransitionScene*>(d->getRunningScene())->finish();
    td.step();
    d->replaceScene(TransitionSlideInR::create(1.0f, DrawnScene::create(&log, "slid")));
    td.step();
    log.clear();
    td.step();
    EXPECT_EQ(log, (std::vector<std::string>{"slid", "plain"})); // the outgoing scene on top
    d->reset();
}

TEST_F(SlideTest, AGameSlideAtSixtyHertzKeepsTheTransitionRunningUntilTheFrameAfterItsEnd) {
    td.setDesignResolution(480, 320, ResolutionPolicy::NoBorder); // visible origin (0, 24.8)
    std::vector<std::string> log;
    {
        AutoreleasePoolScope pool;
        d->runWithScene(Screen::create("a", &log));
    }
    td.step();
    Screen* b = Screen::create("b", &log);
    Tapped* layer = Tapped::create();
    layer->setTouchEnabled(true);
    b->addChild(layer);
    d->replaceScene(GameSlide::create(0.3f, b));
    td.step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "finish a", "start a", "enter b"}));
    log.clear();
    // The transition is the running scene (the back key's test) from here: the start frame, the
    // 18 further steps of the 0.3 s move, and the hand-over frame.
    int frames = 0;
    while (d->getRunningScene() != b && frames < 100) {
        td.touchBegin(1, 500, 300);
        td.touchEnd(1, 500, 300);
        td.step();
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(layer->taps, 0);
    EXPECT_EQ(b->getPosition(), d->getVisibleOrigin());
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "finish b", "dead a"}));
    td.touchBegin(1, 500, 300);
    EXPECT_EQ(layer->taps, 1);
    td.touchEnd(1, 500, 300);
    d->reset(); // while the log still exists
}

// A scene change asked for while a slide runs (or in the frame it hands over) wins over the
// slide's own hand-over; the slide's incoming scene leaves with it.
TEST_F(SlideTest, ASceneChangeAskedForDuringASlideWins) {
    for (int wait = 0; wait <= 21; ++wait) {
        SCOPED_TRACE(wait);
        std::vector<std::string> log;
        {
            AutoreleasePoolScope pool;
            d->runWithScene(Screen::create("a", &log));
            td.step();
            d->replaceScene(GameSlide::create(0.3f, Screen::create("b", &log)));
            td.step(1.0f / 60, wait); // the slide hands over after 20 frames
            d->replaceScene(GameSlide::create(0.3f, Screen::create("c", &log)));
            td.step(1.0f / 60, 40);
        }
        auto* running = dynamic_cast<Screen*>(d->getRunningScene());
        ASSERT_NE(running, nullptr);
        EXPECT_EQ(running->name(), "c");
        EXPECT_TRUE(running->isVisible());
        EXPECT_EQ(running->getPosition(), d->getVisibleOrigin());
        EXPECT_EQ(d->getSceneCount(), 1u);
        EXPECT_TRUE(d->getTouchDispatcher()->isDispatchEvents());
        // b was entered unless the second change came before the first slide started; either
        // way it is gone, having left the stage when it was on it.
        const auto has = [&log](const char* e) { return std::find(log.begin(), log.end(), e) != log.end(); };
        EXPECT_TRUE(has("dead a"));
        EXPECT_TRUE(has("dead b"));
        EXPECT_EQ(has("enter b"), has("exit b"));
        d->reset();
        d->setOpenGLView(td.view());
    }
}

TEST_F(SlideTest, AScenePushedOverASlideLeavesTheStageWhenPoppedBackToTheSlide) {
    std::vector<std::string> log;
    {
        AutoreleasePoolScope pool;
        d->runWithScene(Screen::create("a", &log));
        td.step();
        d->replaceScene(GameSlide::create(0.3f, Screen::create("b", &log)));
        td.step(1.0f / 60, 5);
    }
    Screen* x = Screen::create("x", &log);
    Tapped* layer = Tapped::create();
    layer->setTouchEnabled(true);
    x->addChild(layer);
    d->pushScene(x);
    td.step();
    EXPECT_TRUE(d->getTouchDispatcher()->isRegistered(layer));
    log.clear();
    d->popScene();
    td.step();
    EXPECT_EQ(log, (std::vector<std::string>{"start x", "exit x", "enter a", "start a", "enter b", "dead x"}));
    EXPECT_FALSE(d->getTouchDispatcher()->isRegistered(layer)); // no handler left behind
    td.step(1.0f / 60, 30); // the slide runs again from where it was and hands over
    auto* running = dynamic_cast<Screen*>(d->getRunningScene());
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->name(), "b");
    d->reset();
}
