/*
 * Drives the ladybug sprite through its cycle of hidden, coming, shown and going, using simulated
 * frames and simulated fingers. Each test builds a ladybug, mostly from a JSON description through
 * the registered loader, puts it in a scene and steps frame by frame, comparing state and position
 * with what distance and speed predict. A near finger turns shown into going, and once the fingers
 * are gone a one-second delay leads from hidden back to coming. Expected moments are bracketed: a
 * check a frame or two early, then one just after. Loader, rotation, lock, sound and dump text are
 * tested on the same sprite.
 */
#include "game/play/KrLadybugSprite.h"
#include "game/play/KrLadybugSpriteLoader.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/media/SimpleAudioEngine.h"
#include "engine/scene/TransitionSlideInR.h"
#include "game/navigation/KrSoundManager.h"
#include "game/play/KrGlobalData.h"
#include "kit/ui/wrUILoaderLibrary.h"
#include "tests/kit/widgets/WidgetTestSupport.h"
#include "tests/support/TestWav.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using kerrow::KrLadybugSprite;
using kerrow::KrLadybugSpriteLoader;

namespace {

// Length of one simulated frame in seconds; frames() divides by it to turn durations into counts
// for step().
constexpr float kFrame = 1.0f / 60.0f;
// Start (40, 160), finish (240, 160): 200 points apart; 2 s in at 100 points/s, 1 s out at 200.
const engine::Point kStart(40, 160);
const engine::Point kFinish(240, 160);

// The last line of the JSON holds decoys: position_x, position_y and rotation differ from what the
// start point and the direction of travel give, so the loader test notices if they are applied.
std::string description(const std::string& file = "images/arrow.png") {
    return R"({"__type": "ladybug_sprite", "__data": {"filename": ")" + file + R"(",
        "start_position_x": 40, "start_position_y": 160, "finish_position_x": 240, "finish_position_y": 160,
        "angle": 0, "velocity_show": 100, "velocity_hide": 200, "distance_to_hide": 50, "scale": 1,
        "position_x": 300, "position_y": 300, "rotation": 45}})";
}

// A touch target below the ladybug in priority, to see what the ladybug lets through.
class Recorder : public engine::TargetedTouchDelegate {
public:
    // Claims the touch, so that its end is reported here as well and both counters can be
    // compared.
    bool touchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    void touchEnded(engine::Touch*) override { ++ended; }
    int began = 0;
    int ended = 0;
};

class KrLadybugSpriteTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        // A fixed seed makes random choices drawn from this generator repeat from run to run.
        srand48(7);
        WidgetTest::SetUp();
        // A failed ASSERT in the base class leaves just that function, so the failure has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        // Has to come before the first build: the descriptions name this type, and the library
        // finds the loader by that name.
        wrenlib::wrUILoaderLibrary::sharedUILoadelLibrary()->registerLoader("ladybug_sprite",
                                                                          KrLadybugSpriteLoader::create());
    }
    void TearDown() override {
        // The library is shared by the whole process, so the registration is taken back before the
        // next test makes its own.
        wrenlib::wrUILoaderLibrary::sharedUILoadelLibrary()->unregisterLoader("ladybug_sprite");
        WidgetTest::TearDown();
    }
    // A ladybug on the running scene (whose transition is over), or in `parent` when given.
    KrLadybugSprite* ladybug(engine::Node* parent = nullptr) {
        auto* bug = buildAs<KrLadybugSprite>(description(), nullptr, engine::Size(kWidth, kHeight));
        // The parent keeps the ladybug alive; callers get a plain pointer, null when the build
        // failed, and check it themselves.
        if (bug != nullptr) (parent ? parent : m_scene.get())->addChild(bug);
        return bug;
    }
    // Steps until the ladybug has arrived at its finish point.
    void walkIn(KrLadybugSprite* bug) {
        // The limit of 200 frames is about 3.3 s, enough for the 2 s walk; a ladybug that never
        // arrives fails the assertion instead of hanging the test.
        for (int i = 0; i < 200 && bug->getState() != KrLadybugSprite::kStateShown; ++i) step();
        ASSERT_EQ(bug->getState(), KrLadybugSprite::kStateShown);
    }
    // Adding a half rounds to the nearest frame: 0.3 s is 18 frames even if the division gives
    // 17.99, which plain truncation would make 17.
    static int frames(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }
};

TEST_F(KrLadybugSpriteTest, WalksInAfterTheSlide) {
    engine::Scene* next = engine::Scene::create();
    auto* bug = buildAs<KrLadybugSprite>(description(), nullptr, engine::Size(kWidth, kHeight));
    ASSERT_NE(bug, nullptr);
    // The ladybug goes into the incoming scene before the slide starts, so it is on stage, but
    // must not walk, while the transition runs.
    next->addChild(bug);
    engine::Director::getInstance()->replaceScene(engine::TransitionSlideInR::create(0.3f, next));

    // During the slide the ladybug waits at its start point.
    int frame = 0;
    // The slide lasts 18 frames; the loop checks the first 17 and leaves the last one to the
    // looser search below.
    for (; frame < frames(0.3f) - 1; ++frame) {
        step();
        ASSERT_EQ(bug->getState(), KrLadybugSprite::kStateHidden) << "frame " << frame;
        ASSERT_EQ(bug->getPosition(), kStart);
    }
    // It sets off once the slide is over (the new scene takes over within a few frames).
    for (; frame < frames(0.5f) && bug->getState() == KrLadybugSprite::kStateHidden; ++frame) step();
    ASSERT_EQ(bug->getState(), KrLadybugSprite::kStateComing);
    EXPECT_GE(frame, frames(0.3f) - 1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), next);

    // 200 points at 100 points per second.
    step(frames(1.0f));
    // At 100 points per second a frame covers about 1.7 points, so a tolerance of 2 forgives one
    // frame.
    EXPECT_NEAR(bug->getPositionX(), kStart.x + 100, 2);
    // 60 + 58 = 118 of the 120 frames have passed, so it is still walking; three more take it past
    // the end.
    step(frames(1.0f) - 2);
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateComing);
    step(3);
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateShown);
    EXPECT_EQ(bug->getPosition(), kFinish);
}

TEST_F(KrLadybugSpriteTest, RunsFromAHeldFingerAndComesBackOneSecondAfterItLifts) {
    KrLadybugSprite* bug = ladybug();
    ASSERT_NE(bug, nullptr);
    walkIn(bug);
    // The journal is counted below, so entries from before the touch have to go.
    lbtest::host::reset(); // a fresh journal

    // A finger 10 points from the finish point.
    touchBegin(1, kFinish.x + 10, kFinish.y);
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateGoing);
    // One second for the flight plus two spare frames.
    step(frames(1.0f) + 2); // 200 points at 200 points per second
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateHidden);
    EXPECT_EQ(bug->getPosition(), kStart);

    // Held (and wiggled) for three seconds: it stays away.
    for (int i = 0; i < 6; ++i) {
        // The x coordinate alternates between 250 and 251, so the finger keeps moving yet stays
        // well within the 50 points.
        touchMove(1, kFinish.x + 10 + static_cast<float>(i % 2), kFinish.y);
        step(frames(0.5f));
        ASSERT_EQ(bug->getState(), KrLadybugSprite::kStateHidden) << i;
    }

    touchEnd(1, kFinish.x + 10, kFinish.y);
    // One flight away, logged once.
    const std::vector<std::string> journal = lbtest::host::journal();
    // The moves while it was away must not log again, hence exactly one entry for the whole hold.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), R"(wrFlurry.logEvent("end_screen_ladybug_tapped"))"), 1);
    // 58 frames after the lift the one-second delay is still running; at 61 it is over.
    step(frames(1.0f) - 2);
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateHidden);
    step(3);
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateComing);
    // Back at the show speed: 100 points after one second, there after two.
    step(frames(1.0f));
    // The walk may already have been under way for a frame or so, hence the wider tolerance.
    EXPECT_NEAR(bug->getPositionX(), kStart.x + 100, 3);
    step(frames(1.0f) + 2);
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateShown);
    EXPECT_EQ(bug->getPosition(), kFinish);
    EXPECT_EQ(bug->getTouches()->count(), 0u);
}

// Where a finger lands (GL points), whether the ladybug's parent is moved, hidden: does the
// shown ladybug run?
TEST_F(KrLadybugSpriteTest, WhichTouchesSendItAway) {
    struct Case {
        const char* name;
        engine::Point parentPosition;
        bool parentVisible;
        engine::Point touch;
        int state;
        // How many touches the ladybug keeps track of while the finger is down; a far one counts
        // too, since it may come near later.
        std::size_t followed;
    };
    // The limit is inclusive: 160 - 110 = 50 sends it away, 51 does not. Distances are measured in
    // the parent's space: with the parent at (100, 50) the finish point appears at (340, 210), so
    // (345, 215) is about 7 points off, while (245, 160) becomes (145, 110), about 107 points
    // away.
    const std::vector<Case> cases = {
        {"10 points off", {0, 0}, true, {250, 160}, KrLadybugSprite::kStateGoing, 1},
        {"on the finish point", {0, 0}, true, {240, 160}, KrLadybugSprite::kStateGoing, 1},
        {"exactly the distance", {0, 0}, true, {240, 110}, KrLadybugSprite::kStateGoing, 1},
        {"just beyond", {0, 0}, true, {240, 109}, KrLadybugSprite::kStateShown, 1},
        {"far away", {0, 0}, true, {20, 20}, KrLadybugSprite::kStateShown, 1},
        {"near in the parent's space", {100, 50}, true, {345, 215}, KrLadybugSprite::kStateGoing, 1},
        {"near the point as the screen sees it, not the parent", {100, 50}, true, {245, 160},
         KrLadybugSprite::kStateShown, 1},
        {"an invisible parent", {0, 0}, false, {245, 160}, KrLadybugSprite::kStateShown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* parent = engine::Node::create();
        parent->setPosition(c.parentPosition);
        m_scene->addChild(parent);
        KrLadybugSprite* bug = ladybug(parent);
        ASSERT_NE(bug, nullptr);
        walkIn(bug);
        // Hidden only after the walk, so that the case tests the touch and not the arrival.
        parent->setVisible(c.parentVisible);
        touchBegin(1, c.touch.x, c.touch.y);
        EXPECT_EQ(bug->getState(), c.state);
        EXPECT_EQ(bug->getTouches()->count(), c.followed);
        touchEnd(1, c.touch.x, c.touch.y);
        EXPECT_EQ(bug->getTouches()->count(), 0u);
        // Takes this case's ladybug off the stage, so that it does not react to the next case's
        // finger.
        parent->removeFromParent();
        step();
    }
}

TEST_F(KrLadybugSpriteTest, SeesTouchesFirstAndLetsThemThrough) {
    KrLadybugSprite* bug = ladybug();
    ASSERT_NE(bug, nullptr);
    walkIn(bug);
    Recorder below;
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&below, -1000, true);
    touchBegin(1, kFinish.x, kFinish.y);
    touchEnd(1, kFinish.x, kFinish.y);
    // The recorder lives on the stack, so the dispatcher must let go of it before the test
    // returns; for the same reason nothing between adding and removing may return early.
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(&below);
    // Going shows that the ladybug saw the touch, and the two counts show that it did not keep it
    // from the recorder.
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateGoing);
    EXPECT_EQ(below.began, 1);
    EXPECT_EQ(below.ended, 1);
}

// A far touch plans a return; a finger that then comes near must not be overrun by that plan.
TEST_F(KrLadybugSpriteTest, AReturnPlannedBeforeTheFingerCameNearIsDropped) {
    KrLadybugSprite* bug = ladybug();
    ASSERT_NE(bug, nullptr);
    walkIn(bug);
    touchBegin(1, 20, 20);
    // Half a second leaves the planned return still pending when the finger moves in.
    step(frames(0.5f));
    touchMove(1, kFinish.x, kFinish.y);
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateGoing);
    // Covers the 1 s flight and goes well past the moment at which a surviving plan would have
    // brought it back.
    step(frames(3.0f));
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateHidden);
    // A cancelled touch has to count as a lifted finger, or the ladybug would stay away for good.
    touchCancel(1, kFinish.x, kFinish.y);
    step(frames(1.0f) + 1);
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateComing);
}

// Two fingers: the ladybug stays away while either is near.
TEST_F(KrLadybugSpriteTest, StaysAwayWhileAnyFingerIsNear) {
    KrLadybugSprite* bug = ladybug();
    ASSERT_NE(bug, nullptr);
    walkIn(bug);
    touchBegin(1, kFinish.x, kFinish.y);
    touchBegin(2, 400, 300);
    step(frames(2.0f));
    touchEnd(2, 400, 300);
    // Lifting the far finger must not start the return while the first is still on the finish
    // point; two seconds is twice the return delay, so a wrong start would show.
    step(frames(2.0f));
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateHidden);
    touchEnd(1, kFinish.x, kFinish.y);
    step(frames(1.0f) + 1);
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateComing);
}

// A finger held while another scene is pushed over the ladybug's ends out of its sight; after
// the pop that finger must not keep sending it away.
TEST_F(KrLadybugSpriteTest, AFingerThatEndedOffStageIsForgotten) {
    KrLadybugSprite* bug = ladybug();
    ASSERT_NE(bug, nullptr);
    walkIn(bug);
    touchBegin(1, kFinish.x, kFinish.y);
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateGoing);
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    // Scene changes take effect as frames run, so the finger is lifted only when the other scene
    // is in place.
    step(2);
    touchEnd(1, kFinish.x, kFinish.y);
    engine::Director::getInstance()->popScene();
    step(2);
    EXPECT_EQ(bug->getTouches()->count(), 0u);
    walkIn(bug);
    // A tap far away: the ladybug stays.
    touchBegin(2, 20, 20);
    touchEnd(2, 20, 20);
    // Had the old touch been kept, its position on the finish point would still count as near and
    // this tap would set off another flight.
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateShown);
}

TEST_F(KrLadybugSpriteTest, LockPausesMovementAndTheReturn) {
    KrLadybugSprite* bug = ladybug();
    ASSERT_NE(bug, nullptr);
    step(frames(1.0f));
    bug->lock();
    const engine::Point stopped = bug->getPosition();
    // Two seconds would have been enough to finish the walk, so an unchanged position proves the
    // lock.
    step(frames(2.0f));
    EXPECT_EQ(bug->getPosition(), stopped);
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateComing);
    bug->unlock();
    walkIn(bug);

    touchBegin(1, kFinish.x, kFinish.y);
    step(frames(1.0f) + 2);
    ASSERT_EQ(bug->getState(), KrLadybugSprite::kStateHidden);
    touchEnd(1, kFinish.x, kFinish.y);
    // Half of the one-second return delay is used up before the lock.
    step(frames(0.5f));
    bug->lock();
    step(frames(3.0f));
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateHidden);
    bug->unlock();
    // The delay resumes where it stopped: 30 frames before the lock and 28 after make 58, still
    // hidden, and three more make 61. A delay that started afresh would miss the last check.
    step(frames(0.5f) - 2);
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateHidden);
    step(3);
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateComing);
}

// Rotation for a picture drawn facing up: the direction of travel (clockwise degrees from up),
// plus the extra angle.
TEST_F(KrLadybugSpriteTest, FacesItsDirectionOfTravel) {
    struct Case {
        engine::Point start, finish;
        float angle;
        float rotation;
    };
    // Travel from (10, 10) to (0, 20) is up and to the left, -45 degrees, and the extra -5 makes
    // -50. With start and finish equal there is no direction, so just the extra angle remains.
    const std::vector<Case> cases = {
        {{0, 0}, {0, 100}, 0, 0},     {{0, 0}, {100, 0}, 0, 90},     {{0, 0}, {-100, 0}, 0, -90},
        {{0, 0}, {100, 100}, 0, 45},  {{0, 0}, {0, -100}, 0, 180},   {{0, 0}, {100, 0}, 30, 120},
        {{50, 50}, {50, 50}, 10, 10}, {{10, 10}, {0, 20}, -5, -50},
    };
    for (const Case& c : cases) {
        KrLadybugSprite* bug = KrLadybugSprite::create(widgettest::fixture("images/arrow.png").c_str(), c.start, c.finish);
        ASSERT_NE(bug, nullptr);
        // The angle is set after creation, so the setter itself has to work out the rotation
        // again.
        bug->setAngle(c.angle);
        EXPECT_NEAR(bug->getRotation(), c.rotation, 1e-3f) << c.finish.x << "," << c.finish.y << " +" << c.angle;
        EXPECT_EQ(bug->getAngle(), c.angle);
    }
}

TEST_F(KrLadybugSpriteTest, LoaderReadsItsKeysAndOnlyThose) {
    auto* bug = buildAs<KrLadybugSprite>(description(), nullptr, engine::Size(kWidth, kHeight));
    ASSERT_NE(bug, nullptr);
    EXPECT_EQ(bug->getStartPoint(), kStart);
    EXPECT_EQ(bug->getFinishPoint(), kFinish);
    EXPECT_EQ(bug->getPosition(), kStart); // not "position_x"/"position_y"
    // Travel is straight to the right, 90 degrees, and the description's angle adds 0.
    EXPECT_FLOAT_EQ(bug->getRotation(), 90); // not "rotation"
    EXPECT_EQ(bug->getVelocityShow(), 100);
    EXPECT_EQ(bug->getVelocityHide(), 200);
    EXPECT_EQ(bug->getDistanceToHide(), 50);
    EXPECT_EQ(bug->getContentSize(), engine::Size(40, 20));
    EXPECT_EQ(bug->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateHidden);

    auto* scaled = buildAs<KrLadybugSprite>(R"({"__type": "ladybug_sprite", "__data": {"filename": "images/arrow.png",
        "start_position_x": 1, "start_position_y": 2, "finish_position_x": 3, "finish_position_y": 4, "angle": 15,
        "velocity_show": 7, "velocity_hide": 8, "distance_to_hide": 9, "scale": 0.5}})");
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->getScaleX(), 0.5f);
    EXPECT_EQ(scaled->getScaleY(), 0.5f);
    EXPECT_EQ(scaled->getAngle(), 15);
    // From (1, 2) to (3, 4) is 45 degrees, to which the angle key adds 15.
    EXPECT_FLOAT_EQ(scaled->getRotation(), 45 + 15);
    EXPECT_EQ(scaled->getVelocityShow(), 7);
    EXPECT_EQ(scaled->getVelocityHide(), 8);
    EXPECT_EQ(scaled->getDistanceToHide(), 9);

    // No picture, no ladybug.
    for (const char* json : {R"({"__type": "ladybug_sprite", "__data": {"start_position_x": 1}})",
                             R"({"__type": "ladybug_sprite", "__data": {"filename": "images/missing.png"}})",
                             R"({"__type": "ladybug_sprite", "__data": {"filename": ""}})"}) {
        EXPECT_EQ(build(json), nullptr) << json;
    }
}

// A speed that is not positive cannot be walked at; the ladybug then jumps instead of never
// arriving.
TEST_F(KrLadybugSpriteTest, ASpeedThatIsNotPositiveJumps) {
    for (float velocity : {0.0f, -50.0f}) {
        KrLadybugSprite* bug = ladybug();
        ASSERT_NE(bug, nullptr);
        bug->setVelocityShow(velocity);
        bug->setVelocityHide(velocity);
        // Stops whatever adding it to the running scene has set off, so that the calls below alone
        // move it.
        bug->stopAllActions();
        bug->hideLadybug(); // coming: may run
        // Two frames instead of the usual 60 or more: dividing 200 points by a speed of 0 gives an
        // endless walk, and by -50 a duration of minus four seconds.
        step(2);
        EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateHidden) << velocity;
        EXPECT_EQ(bug->getPosition(), kStart);
        bug->showLadybug();
        step(2);
        EXPECT_EQ(bug->getState(), KrLadybugSprite::kStateShown) << velocity;
        EXPECT_EQ(bug->getPosition(), kFinish);
        bug->removeFromParent();
    }
}

// Each flight away plays one of the two flight sounds; nothing when it is already on its way.
TEST_F(KrLadybugSpriteTest, FlyingAwayPlaysAFlightSound) {
    // LB_WRITABLE_DIR must be set in the environment, since a string cannot be built from a null
    // pointer.
    const std::string dir = std::string(std::getenv("LB_WRITABLE_DIR")) + "/ladybug-sounds/";
    std::filesystem::create_directories(dir);
    lbtest::writeWav(dir + "hide0.wav", 0.1, 440.0);
    lbtest::writeWav(dir + "hide1.wav", 0.1, 440.0);
    const std::string config = dir + "sounds.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // loadConfig reads it.
    std::ofstream(config) << R"({"bug_movement_hide0": ")" << dir << R"(hide0.wav", "bug_movement_hide1": ")" << dir
                          << R"(hide1.wav"})";
    ASSERT_TRUE(kerrow::KrSoundManager::getInstance()->loadConfig(config.c_str()));
    kerrow::KrGlobalData::setSoundOn(true);
    engine::SimpleAudioEngine* audio = engine::SimpleAudioEngine::getInstance();
    // Preloading is used here to get the audio device opened; if it is still closed afterwards,
    // there is nothing to measure and the test is skipped.
    if (!audio->isAudioOpen()) audio->preloadEffect(dir + "hide0.wav");
    if (!audio->isAudioOpen()) GTEST_SKIP() << "no audio device";
    // Unloaded again before the baseline is taken; otherwise a flight that picks hide0 would load
    // nothing new and the count below would not rise.
    audio->unloadEffect(dir + "hide0.wav");
    const std::size_t loaded = audio->loadedEffectCount();

    KrLadybugSprite* bug = ladybug();
    ASSERT_NE(bug, nullptr);
    walkIn(bug);
    touchBegin(1, kFinish.x, kFinish.y);
    EXPECT_EQ(audio->loadedEffectCount(), loaded + 1);
    EXPECT_EQ(audio->playingEffectCount(), 1);
    touchMove(1, kFinish.x + 1, kFinish.y); // already going: no second sound
    EXPECT_EQ(audio->playingEffectCount(), 1);
    touchEnd(1, kFinish.x, kFinish.y);
    // The audio engine is shared, so the sound must not play on into the next test.
    audio->stopAllEffects();
}

TEST_F(KrLadybugSpriteTest, DumpLineShowsTheState) {
    KrLadybugSprite* bug = KrLadybugSprite::create(widgettest::fixture("images/arrow.png").c_str(), kStart, kFinish);
    ASSERT_NE(bug, nullptr);
    std::string line = "KrLadybugSprite";
    // The fields are appended to the text already there, which is why the later checks, on a
    // cleared line, begin with a space.
    bug->appendDumpFields(line);
    EXPECT_EQ(line, "KrLadybugSprite state=hidden");
    m_scene->addChild(bug);
    step();
    line.clear();
    bug->appendDumpFields(line);
    EXPECT_EQ(line, " state=coming");
    walkIn(bug);
    line.clear();
    bug->appendDumpFields(line);
    EXPECT_EQ(line, " state=shown");
    // The state changes within the call itself; no frame is stepped before the dump.
    bug->hideLadybug();
    line.clear();
    bug->appendDumpFields(line);
    EXPECT_EQ(line, " state=going");
}

} // namespace
