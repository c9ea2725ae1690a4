// What a player sees: which screen waits for input, and where its named nodes are, in world
// points and in window pixels that a touch lands on (the test frame has a cut canvas, so the
// visible origin is (20, 0)).
#include "game/play/KrPlaySight.h"

#include "engine/platform/FrameDriver.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/navigation/KrMenuScene.h"
#include "game/navigation/KrSceneKey.h"
#include "game/navigation/KrSoundManager.h"
#include "game/navigation/KrSplashScene.h"
#include "game/play/KrGlobalData.h"
#include "kit/widgets/wrToggle.h"
#include "game/navigation/KrSceneFactory.h"
#include "game/play/KrDotNodeProtocol.h"
#include "game/play/KrDotNodeState.h"
#include "game/play/KrGameField.h"
#include "game/play/KrGameScene.h"
#include "tests/game/play/GamePlayTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kerrow;

namespace {

using playtest::director;

class KrPlaySightTest : public playtest::GamePlayTest {
protected:
    template <typename S>
    S* run(S* scene) {
        director()->replaceScene(scene);
        step();
        EXPECT_EQ(director()->getRunningScene(), scene);
        return scene;
    }

    // A finger's tap at window pixels, as the host delivers it.
    static void tapWindow(const engine::Point& window) {
        engine::FrameDriver::getInstance()->injectTouch(engine::FrameDriver::Down, 4, window.x, window.y);
        engine::FrameDriver::getInstance()->injectTouch(engine::FrameDriver::Up, 4, window.x, window.y);
    }
};

} // namespace

TEST_F(KrPlaySightTest, AScreenIsReadyOnlyWhenSettledAndUnlocked) {
    KrSplashScene* splash = run(KrSplashScene::create());
    EXPECT_EQ(KrPlaySight::getReadyScreen(), KrSceneKeySplash);

    KrMenuScene* menu = run(KrMenuScene::create());
    EXPECT_EQ(KrPlaySight::getReadyScreen(), KrSceneKeyMenu);
    menu->lock();
    EXPECT_EQ(KrPlaySight::getReadyScreen(), -1) << "locked";
    menu->unlock();
    EXPECT_EQ(KrPlaySight::getReadyScreen(), KrSceneKeyMenu);

    // A change asked for but not made yet: the menu still runs, but it is on its way out.
    director()->pushScene(KrMenuScene::create());
    EXPECT_EQ(KrPlaySight::getReadyScreen(), -1) << "a scene change is queued";
    EXPECT_TRUE(KrPlaySight::findTargets("button_play").empty());
    step();
    EXPECT_EQ(KrPlaySight::getReadyScreen(), KrSceneKeyMenu);
    director()->popScene();
    step();

    // Not one of the game's screens.
    run(engine::Scene::create());
    EXPECT_EQ(KrPlaySight::getReadyScreen(), -1);
    EXPECT_TRUE(KrPlaySight::findTargets("title").empty());
    (void)splash;
}

TEST_F(KrPlaySightTest, NamedTargetsAreTheVisibleNodesOfTheNameInDrawingOrder) {
    KrMenuScene* menu = run(KrMenuScene::create());
    // Two more nodes of one name: one at the top level, one inside a group; a third in a hidden group.
    auto named = [](const char* name, float x, float y) {
        engine::Node* node = engine::Node::create();
        node->setBuildName(name);
        node->setContentSize(engine::Size(10, 20));
        node->setPosition(engine::Point(x, y));
        return node;
    };
    engine::Node* group = engine::Node::create();
    group->setPosition(engine::Point(100, 50));
    group->addChild(named("twin", 5, 5));
    engine::Node* hidden = engine::Node::create();
    hidden->setVisible(false);
    hidden->addChild(named("twin", 0, 0));
    menu->addChild(named("twin", 30, 40));
    menu->addChild(group);
    menu->addChild(hidden);

    // The scene sits at the visible origin (20, 0); a box's centre is half its size in.
    const std::vector<engine::Point> twins = KrPlaySight::findTargets("twin");
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_EQ(twins[0], engine::Point(20 + 30 + 5, 40 + 10));
    EXPECT_EQ(twins[1], engine::Point(20 + 100 + 5 + 5, 50 + 5 + 10));
    EXPECT_TRUE(KrPlaySight::findTargets("nobody").empty());
    EXPECT_EQ(KrPlaySight::findTargets("button_play").size(), 1u);

    // In window pixels: the frame is 320 x 480 for a canvas of 360 x 480, cut 20 points a side.
    const std::vector<engine::Point> window = KrPlaySight::findTargetsInWindow("twin");
    ASSERT_EQ(window.size(), 2u);
    EXPECT_NEAR(window[0].x, 35, 1e-4);
    EXPECT_NEAR(window[0].y, 480 - 50, 1e-4);
}

TEST_F(KrPlaySightTest, ATapAtATargetsWindowPointPressesIt) {
    KrMenuScene* menu = run(KrMenuScene::create());
    wrenlib::wrToggle* toggle = menu->getSoundToggle();
    ASSERT_NE(toggle, nullptr);
    const std::vector<engine::Point> points = KrPlaySight::findTargetsInWindow("toggle_button_sound");
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(toggle->getState(), 1u);
    tapWindow(points[0]);
    EXPECT_EQ(toggle->getState(), 0u);
    EXPECT_FALSE(KrGlobalData::getSoundOn());
    tapWindow(points[0]);
    EXPECT_EQ(toggle->getState(), 1u);
    EXPECT_TRUE(KrGlobalData::getSoundOn());
}

TEST_F(KrPlaySightTest, TheGameIsReadyWhileItsFieldWaitsAndShowsTheNewestAndOlderLadybugs) {
    auto* game = static_cast<KrGameScene*>(run(KrSceneFactory::create()->getScene(KrSceneKeyGame)));
    KrGameField* field = game->getGameField();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->getState(), KrGameField::KrGameFieldStateWaiting);
    EXPECT_EQ(KrPlaySight::getReadyScreen(), KrSceneKeyGame);
    // The first move of a fresh installation: the tutorial dot, and nothing older.
    ASSERT_EQ(field->getNewestIndex(), 52);
    EXPECT_EQ(KrPlaySight::findTargets(KrPlaySight::kNewest), (std::vector<engine::Point>{centreOf(field, 52)}));
    EXPECT_TRUE(KrPlaySight::findTargets(KrPlaySight::kOlder).empty());

    // The newest ladybug tapped where the sight says: the praise screen is on its way.
    tapWindow(KrPlaySight::findTargetsInWindow(KrPlaySight::kNewest).at(0));
    EXPECT_EQ(KrPlaySight::getReadyScreen(), -1);
    step();
    EXPECT_EQ(KrPlaySight::getReadyScreen(), KrSceneKeyMoveResult);
    EXPECT_TRUE(KrPlaySight::findTargets(KrPlaySight::kNewest).empty()) << "no field on the praise screen";
    director()->popScene();
    step();

    // The next move: the tutorial ladybug is an older one now.
    EXPECT_EQ(KrPlaySight::getReadyScreen(), KrSceneKeyGame);
    const int newest = field->getNewestIndex();
    ASSERT_NE(newest, 52);
    EXPECT_EQ(KrPlaySight::findTargets(KrPlaySight::kNewest), (std::vector<engine::Point>{centreOf(field, newest)}));
    EXPECT_EQ(KrPlaySight::findTargets(KrPlaySight::kOlder), (std::vector<engine::Point>{centreOf(field, 52)}));

    // A wrong tap: the newest ladybug blinks, the field waits no more.
    tapWindow(KrPlaySight::findTargetsInWindow(KrPlaySight::kOlder).at(0));
    EXPECT_EQ(field->getState(), KrGameField::KrGameFieldStateWrongTap);
    EXPECT_EQ(KrPlaySight::getReadyScreen(), -1);
    EXPECT_TRUE(KrPlaySight::findTargets(KrPlaySight::kNewest).empty());
    EXPECT_EQ(KrPlaySight::findTargets(KrPlaySight::kOlder).size(), 1u);
}

TEST_F(KrPlaySightTest, TheHostsNativesAnswerTheSameAsTheSight) {
    JNIEnv* env = engine::JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    ASSERT_TRUE(KrPlaySight::registerNatives(env));
    jclass cls = env->FindClass("com/kerrow/KrPlaySight");
    ASSERT_NE(cls, nullptr);
    const jmethodID screen = env->GetStaticMethodID(cls, "nativeScreen", "()I");
    const jmethodID targets = env->GetStaticMethodID(cls, "nativeTargets", "(Ljava/lang/String;)[F");
    const jmethodID lastResult = env->GetStaticMethodID(cls, "nativeLastResult", "()I");
    ASSERT_TRUE(screen != nullptr && targets != nullptr && lastResult != nullptr);

    run(KrMenuScene::create());
    EXPECT_EQ(env->CallStaticIntMethod(cls, screen), KrSceneKeyMenu);
    ASSERT_FALSE(env->ExceptionCheck());
    struct Case {
        const char* name;
        std::size_t points;
    };
    for (const Case& c : {Case{"button_play", 1}, Case{"nobody", 0}}) {
        jstring name = engine::JniHelper::newJavaString(env, c.name);
        auto* values = static_cast<jfloatArray>(env->CallStaticObjectMethod(cls, targets, name));
        ASSERT_FALSE(env->ExceptionCheck());
        ASSERT_NE(values, nullptr) << c.name;
        ASSERT_EQ(static_cast<std::size_t>(env->GetArrayLength(values)), 2 * c.points) << c.name;
        if (c.points > 0) {
            jfloat xy[2];
            env->GetFloatArrayRegion(values, 0, 2, xy);
            const engine::Point expected = KrPlaySight::findTargetsInWindow(c.name)[0];
            EXPECT_EQ(engine::Point(xy[0], xy[1]), expected);
        }
        env->DeleteLocalRef(values);
        env->DeleteLocalRef(name);
    }
    KrGlobalData::getInstance()->setLastGuessedBugs(17);
    EXPECT_EQ(env->CallStaticIntMethod(cls, lastResult), 17);
    ASSERT_FALSE(env->ExceptionCheck());
    KrGlobalData::getInstance()->setLastGuessedBugs(0);
    env->DeleteLocalRef(cls);
}
