// The scene base, the factory, the slide transition and the splash screen, on an offscreen view
// whose visible origin is (20, 0).
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "game/navigation/KrMenuScene.h"
#include "game/navigation/KrScene.h"
#include "game/navigation/KrSceneFactory.h"
#include "game/navigation/KrSplashScene.h"
#include "game/navigation/KrTransitionScene.h"
#include "game/play/KrGameScene.h"
#include "game/play/KrGameResultScene.h"
#include "game/play/KrMoveResultScene.h"
#include "game/statistics/KrStatisticsScene.h"
#include "tests/support/GameScreenTest.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

using namespace kerrow;

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// A screen that records the locks and unlocks it receives.
class LockProbeScene : public KrScene {
public:
    static LockProbeScene* create() {
        auto* scene = new LockProbeScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    void lock() override {
        ++locks;
        KrScene::lock();
    }
    void unlock() override {
        ++unlocks;
        KrScene::unlock();
    }
    int locks = 0;
    int unlocks = 0;
};

class NavigationTest : public gametest::GameScreenTest {
protected:
    // Runs the scene as the director's running scene (through a replace without transition).
    template <typename T>
    T* run(T* scene) {
        director()->replaceScene(scene);
        step();
        EXPECT_EQ(director()->getRunningScene(), scene);
        return scene;
    }
};

TEST_F(NavigationTest, TheFactoryMakesTheScreensItKnows) {
    struct Case {
        int key;
        const char* type; // null: no scene
    };
    const Case cases[] = {
        {KrSceneKeySplash, typeid(KrSplashScene).name()},
        {KrSceneKeyMenu, typeid(KrMenuScene).name()},
        {KrSceneKeyGame, typeid(KrGameScene).name()},
        {KrSceneKeyMoveResult, typeid(KrMoveResultScene).name()},
        {KrSceneKeyGameResult, typeid(KrGameResultScene).name()},
        {KrSceneKeyStatistics, typeid(KrStatisticsScene).name()},
        {6, nullptr},
        {-1, nullptr},
    };
    KrSceneFactory* factory = KrSceneFactory::create();
    for (const Case& c : cases) {
        engine::Scene* scene = factory->getScene(static_cast<KrSceneKey>(c.key));
        if (c.type == nullptr) {
            EXPECT_EQ(scene, nullptr) << c.key;
            continue;
        }
        ASSERT_NE(scene, nullptr) << c.key;
        EXPECT_STREQ(typeid(*scene).name(), c.type) << c.key;
        EXPECT_EQ(scene->getParent(), nullptr) << c.key;
        EXPECT_EQ(factory->getScene(static_cast<KrSceneKey>(c.key)) == scene, false) << "a new scene each time";
    }
}

TEST_F(NavigationTest, AKeyWithoutAScreenChangesNothing) {
    LockProbeScene* scene = run(LockProbeScene::create());
    scene->replaceScene(static_cast<KrSceneKey>(6));
    EXPECT_EQ(director()->getTopScene(), scene);
    step(30);
    EXPECT_EQ(director()->getRunningScene(), scene);
}

TEST_F(NavigationTest, ScreensCoverTheVisibleAreaFromTheVisibleOrigin) {
    const engine::Point origin = director()->getVisibleOrigin();
    ASSERT_FLOAT_EQ(origin.x, 20.0f);
    KrSplashScene* splash = KrSplashScene::create();
    ASSERT_NE(splash, nullptr);
    EXPECT_FLOAT_EQ(splash->getPosition().x, origin.x);
    EXPECT_FLOAT_EQ(splash->getContentSize().width, 320.0f);
    EXPECT_FLOAT_EQ(splash->getContentSize().height, 480.0f);
}

// The slide: the incoming screen starts just right of the outgoing one and moves left with it;
// the outgoing one is drawn on top; at the end the new screen sits exactly at the visible
// origin and runs one frame later.
TEST_F(NavigationTest, TheSlideLandsTheNewScreenAtTheVisibleOrigin) {
    const engine::Point origin = director()->getVisibleOrigin();
    LockProbeScene* from = run(LockProbeScene::create());
    from->replaceScene(KrSceneKeyMenu);
    step();
    auto* transition = dynamic_cast<KrTransitionScene*>(director()->getRunningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_FLOAT_EQ(transition->getDuration(), 0.3f);
    EXPECT_FALSE(transition->isInSceneOnTop());
    auto* menu = dynamic_cast<KrMenuScene*>(transition->getInScene());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(transition->getOutScene(), from);
    // Both move together, half a point of overlap apart.
    const float width = menu->getContentSize().width;
    float lastX = menu->getPosition().x;
    EXPECT_GT(lastX, origin.x);
    EXPECT_LE(lastX, origin.x + width - 0.5f);
    for (int frame = 0; frame < 17; ++frame) {
        EXPECT_NEAR(menu->getPosition().x - from->getPosition().x, width - 0.5f, 1e-3f) << frame;
        step();
        if (director()->getRunningScene() != transition) break;
        EXPECT_LE(menu->getPosition().x, lastX) << frame;
        lastX = menu->getPosition().x;
    }
    for (int frame = 0; frame < 10 && director()->getRunningScene() != menu; ++frame) step();
    EXPECT_EQ(director()->getRunningScene(), menu);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_FLOAT_EQ(menu->getPosition().x, origin.x);
    EXPECT_FLOAT_EQ(menu->getPosition().y, origin.y);
}

// Before the change, the running screen gets a lock and an unlock (a press in progress is
// dropped), unless the screen that asks is locked itself.
TEST_F(NavigationTest, AChangeLocksAndUnlocksTheRunningScreenUnlessTheCallerIsLocked) {
    struct Case {
        bool callerLocked;
        int locks;
        int unlocks;
    };
    const Case cases[] = {{false, 1, 1}, {true, 0, 0}};
    for (const Case& c : cases) {
        LockProbeScene* running = run(LockProbeScene::create());
        LockProbeScene* caller = LockProbeScene::create();
        if (c.callerLocked) caller->lock();
        caller->replaceScene(KrSceneKeyMenu);
        EXPECT_EQ(running->locks, c.locks) << c.callerLocked;
        EXPECT_EQ(running->unlocks, c.unlocks) << c.callerLocked;
        EXPECT_FALSE(running->getLocked()) << c.callerLocked;
        EXPECT_NE(dynamic_cast<KrTransitionScene*>(director()->getTopScene()), nullptr) << "the change still happens";
        advance(0.5f);
        EXPECT_NE(dynamic_cast<KrMenuScene*>(director()->getRunningScene()), nullptr) << c.callerLocked;
    }
}

TEST_F(NavigationTest, TheBackKeyOfAScreenGoesToTheMenu) {
    LockProbeScene* scene = run(LockProbeScene::create());
    EXPECT_TRUE(scene->onBackPressed());
    advance(0.5f);
    EXPECT_NE(dynamic_cast<KrMenuScene*>(director()->getRunningScene()), nullptr);
}

// The back key over a pushed screen replaces only the top one: the screen below stays in the
// stack and the menu works normally.
TEST_F(NavigationTest, TheBackKeyOverAPushedScreenReplacesOnlyTheTopOne) {
    LockProbeScene* below = run(LockProbeScene::create());
    LockProbeScene* pushed = LockProbeScene::create();
    director()->pushScene(pushed);
    step();
    ASSERT_EQ(director()->getRunningScene(), pushed);
    EXPECT_TRUE(pushed->onBackPressed());
    advance(0.5f);
    auto* menu = dynamic_cast<KrMenuScene*>(director()->getRunningScene());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_FALSE(below->isRunning());
    EXPECT_TRUE(menu->onBackPressed());
    EXPECT_NE(menu->getQuitAlert(), nullptr);
}

struct SplashCase {
    const char* what;
    float backAt;     // seconds after entering; negative: no back key
    float menuBy;     // the menu runs by then
    float notBefore;  // and not before then
};

class SplashTest : public NavigationTest, public testing::WithParamInterface<SplashCase> {};

TEST_P(SplashTest, GivesWayToTheMenuOnce) {
    const SplashCase& c = GetParam();
    KrSplashScene* splash = run(KrSplashScene::create());
    float t = 0;
    const float dt = 1.0f / 60.0f;
    int transitions = 0;
    engine::Scene* lastTop = splash;
    bool backSent = false;
    while (t < 7.0f) {
        if (!backSent && c.backAt >= 0 && t >= c.backAt) {
            EXPECT_TRUE(splash->onBackPressed());
            backSent = true;
        }
        step(1, dt);
        t += dt;
        engine::Scene* top = director()->getTopScene();
        if (top != lastTop && dynamic_cast<KrTransitionScene*>(top) != nullptr) ++transitions;
        lastTop = top;
        const bool menu = dynamic_cast<KrMenuScene*>(director()->getRunningScene()) != nullptr;
        if (t < c.notBefore) {
            EXPECT_FALSE(menu) << t;
        }
        if (t >= c.menuBy) {
            EXPECT_TRUE(menu) << t;
        }
    }
    EXPECT_EQ(transitions, 1);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplashTest,
    testing::Values(SplashCase{"AfterFiveSeconds", -1, 5.4f, 5.0f}, SplashCase{"BackAtOnce", 0.5f, 0.9f, 0.5f},
                    // The back key just before the five seconds: the timer fires during the
                    // slide and must not start a second one.
                    SplashCase{"BackJustBeforeTheTimer", 4.9f, 5.3f, 4.9f}),
    [](const testing::TestParamInfo<SplashCase>& info) { return std::string(info.param.what); });

// Nothing of a screen is drawn outside its own rectangle.
TEST_F(NavigationTest, AScreenClipsItsDrawingToItself) {
    m_clearColor = engine::Color4F(0, 0, 0, 1);
    LockProbeScene* scene = run(LockProbeScene::create());
    scene->setContentSize(engine::Size(100, 100));
    scene->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 300, 300));
    drawFrame();
    // The scene's corner is at the visible origin, which is the frame's lower-left pixel.
    EXPECT_TRUE(colorNear(pixel(50, 50), engine::Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(98, 98), engine::Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(150, 50), engine::Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(50, 150), engine::Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(250, 250), engine::Color4B(0, 0, 0, 255)));
}

} // namespace
