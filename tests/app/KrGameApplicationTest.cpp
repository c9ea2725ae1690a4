// The application object against the scripted host: construction, launch, the engine's and the
// activity's events, the back key, the activity's natives and the way out; the game manager's
// start-up and reminders.
#include "app/KrApplication.h"
#include "app/KrGameApplication.h"
#include "app/KrGameManager.h"
#include "app/Natives.h"
#include "engine/base/Clock.h"
#include "engine/media/SimpleAudioEngine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/navigation/KrMenuScene.h"
#include "game/navigation/KrScene.h"
#include "game/navigation/KrSoundManager.h"
#include "game/navigation/KrSplashScene.h"
#include "game/navigation/KrTransitionScene.h"
#include "game/play/KrGlobalData.h"
#include "game/services/KrLocalization.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/services/wrApplication.h"
#include "tests/support/GameScreenTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace kerrow;
using Lines = std::vector<std::string>;

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// The journal's calls of the classes named, without their arguments.
Lines calls(const std::vector<std::string>& classes) {
    // The result keeps the order of the journal, whatever the order of the class names, so a test
    // can check how calls to several classes are interleaved.
    Lines out;
    for (const std::string& line : lbtest::host::journal()) {
        // The name is what stands before the first bracket: "wrAdMob.init(x)" becomes
        // "wrAdMob.init". A line without a bracket is kept whole.
        const std::string name = line.substr(0, line.find('('));
        for (const std::string& c : classes) {
            // The dot belongs to the prefix, so a class whose name merely begins with the one
            // asked for does not match.
            if (name.rfind(c + ".", 0) == 0) out.push_back(name);
        }
    }
    return out;
}

// The journal's lines of one method, with their arguments.
Lines linesOf(const std::string& method) {
    Lines out;
    for (const std::string& line : lbtest::host::journal()) {
        // The bracket in the prefix keeps out methods with a longer name. What is returned starts
        // at that bracket: "wrLocalNotification.cancelLocalNotification(7)" gives "(7)".
        if (line.rfind(method + "(", 0) == 0) out.push_back(line.substr(method.size()));
    }
    return out;
}

// A screen whose back key answers as told and counts its presses.
class BackProbeScene : public KrScene {
public:
    // The scene comes back autoreleased, so the caller does not own it. It has to be handed to the
    // director, by a replace or a push, to live on after the pool is emptied.
    static BackProbeScene* create(bool answer) {
        auto* scene = new BackProbeScene();
        scene->init();
        scene->m_answer = answer;
        scene->autorelease();
        return scene;
    }
    bool onBackPressed() override {
        ++presses;
        return m_answer;
    }
    // Read by the tests after the key press, to tell "asked and declined" from "not asked".
    int presses = 0;

private:
    bool m_answer = true;
};

// Holds the application under test on top of a prepared game screen environment. The application
// is made anew for each test, while the managers behind getInstance are shared by the tests of the
// process.
class GameApplicationTest : public gametest::GameScreenTest {
protected:
    void SetUp() override {
        gametest::GameScreenTest::SetUp();
        // An assertion that fails in the base SetUp leaves just that function, so the failure has
        // to be looked up here before going on.
        if (HasFatalFailure()) return;
        // Cleared between the base set-up and the construction, so the journal starts with what
        // the application's constructor calls.
        lbtest::host::clearJournal();
        m_app = std::make_unique<KrGameApplication>();
    }
    void TearDown() override {
        // The application goes first, while the environment of the base fixture still stands. In a
        // test that has already destroyed it, this does nothing.
        m_app.reset();
        // Not through the sound manager: the launch test below is the one that makes it.
        engine::SimpleAudioEngine::end();
        // The launch test fixes the clock; without this line later tests would run with its time.
        engine::Clock::useSystemTime();
        gametest::GameScreenTest::TearDown();
    }
    // The director as the surface entry leaves it before the launch: a view, no scene yet.
    void freshDirector() {
        director()->reset();
        // The view and the renderer are given after the reset, since the reset is meant to drop
        // what an earlier scene left in the director.
        director()->setOpenGLView(m_view);
        director()->setRenderBackend(engine::Renderer::getInstance());
        m_view->setDesignResolutionSize(360, 480, engine::ResolutionPolicy::NoBorder);
    }
    // A scene running, with no change pending.
    template <typename T>
    T* run(T* scene) {
        // The director takes up a new scene in its main loop, not in this call. Without the step
        // the scene would still be pending, and the back key tests would see a change in progress.
        director()->replaceScene(scene);
        step();
        return scene;
    }
    // An owning pointer, so that a test can destroy the application in mid-test and look at what
    // the natives do without it.
    std::unique_ptr<KrGameApplication> m_app;
};

TEST_F(GameApplicationTest, IsTheSharedApplicationAndSetsUpTheAdServicesWhenMade) {
    EXPECT_EQ(wrenlib::wrApplication::getInstance(), m_app.get());
    // Compares the whole list, so a missing call, a repeated one or another order fails.
    EXPECT_EQ(calls({"wrChartboost", "wrAdMob", "wrKiipKit"}), (Lines{"wrChartboost.init", "wrAdMob.init", "wrKiipKit.init"}));
}

TEST_F(GameApplicationTest, LaunchStartsTheServicesShowsTheSplashAndPlaysTheMusic) {
    freshDirector();
    // The constructor's own calls are in the journal by now; they are cleared so that the lists
    // below hold the launch alone.
    lbtest::host::clearJournal();
    // A fixed time makes the seed of the random generator known, which the check with srand48
    // further down relies on.
    engine::Clock::set(1700000000.0);
    answerTemplateListing();
    ASSERT_TRUE(m_app->applicationDidFinishLaunching());
    // The game manager's start-up in its order: localisation asks for the device's language,
    // the analytics sessions start, reminders of an earlier run are cancelled.
    EXPECT_EQ(calls({"KrLocalization", "wrTestFlight", "wrFlurry", "wrLocalNotification"}),
              (Lines{"KrLocalization.getCurrentLanguage", "wrTestFlight.startSession", "wrFlurry.startSession",
                     "wrLocalNotification.cancelLocalNotification", "wrLocalNotification.cancelLocalNotification",
                     "wrLocalNotification.cancelLocalNotification", "wrLocalNotification.cancelLocalNotification"}));
    // The identifiers are the days after which the reminders are due, and they are cancelled in
    // that order.
    EXPECT_EQ(linesOf("wrLocalNotification.cancelLocalNotification"), (Lines{"(1)", "(3)", "(7)", "(30)"}));
    // No package forced: the one drawn for the screen (320 x 480 pixels) is chosen, and the design
    // canvas comes from the configuration.
    EXPECT_STREQ(KrGameManager::getInstance()->getArtPackageHandler()->getChosenPackage(), "small");
    EXPECT_FLOAT_EQ(m_view->getDesignResolutionSize().width, 360.0f);
    EXPECT_FLOAT_EQ(m_view->getDesignResolutionSize().height, 480.0f);
    // Its three services follow the life cycle.
    EXPECT_TRUE(KrApplication::getInstance()->containsDelegate(KrGameManager::getInstance()));
    // Membership is checked here and the order of the three by the calls that follow a focus gain.
    EXPECT_TRUE(KrApplication::getInstance()->containsDelegate(KrSoundManager::getInstance()));
    EXPECT_TRUE(KrApplication::getInstance()->containsDelegate(KrLocalization::getInstance()));
    // In the order they were made (this is the test that makes them, the first to launch): a focus gain reaches the game manager (it cancels the
    // reminders) before the sound manager (it asks about other audio players).
    lbtest::host::clearJournal();
    m_app->applicationDidBecomeActive();
    EXPECT_EQ(calls({"wrLocalNotification", "wrAudioPlayer"}),
              (Lines{"wrLocalNotification.cancelLocalNotification", "wrLocalNotification.cancelLocalNotification",
                     "wrLocalNotification.cancelLocalNotification", "wrLocalNotification.cancelLocalNotification",
                     "wrAudioPlayer.isActive"}));
    // The launch leaves the splash screen pending; a step makes it the running scene.
    step();
    EXPECT_NE(dynamic_cast<KrSplashScene*>(director()->getRunningScene()), nullptr);
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_TRUE(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
    // The random generator was seeded from the game's clock.
    const long drawn = lrand48();
    // The number was drawn with the generator as the launch left it. Seeding with the same time
    // and drawing once more gives the same number, provided nothing has drawn in between: a random
    // draw added to the launch or to the first frame would break this check.
    srand48(1700000000L);
    EXPECT_EQ(drawn, lrand48());

    // A second launch (the surface came back) starts nothing again.
    engine::Scene* splash = director()->getRunningScene();
    // The splash screen is remembered and the journal emptied, so that a restarted service or a
    // newly built scene would show.
    lbtest::host::clearJournal();
    EXPECT_TRUE(m_app->applicationDidFinishLaunching());
    step();
    // Compares the address: a second splash screen would be of the right type but another object.
    EXPECT_EQ(director()->getRunningScene(), splash);
    EXPECT_TRUE(calls({"wrTestFlight", "wrFlurry", "wrLocalNotification"}).empty());
}

// Records the events it gets.
class ProbeDelegate : public KrApplicationDelegate {
public:
    // Leaves the shared list before the memory goes, as the next test sends its events to the same
    // list.
    ~ProbeDelegate() { KrApplication::getInstance()->removeDelegate(this); }
    void applicationWillResignActive() override { events.push_back("resign"); }
    void applicationDidBecomeActive() override { events.push_back("active"); }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
    Lines events;
};

// The engine's background and foreground pause and resume the director; the activity's focus
// changes only fan out.
TEST_F(GameApplicationTest, BackgroundPausesFocusOnlyFansOut) {
    ProbeDelegate probe;
    KrApplication::getInstance()->addDelegate(&probe);
    struct Case {
        // Pointers to the methods of the application object, which passes the events on to the
        // delegates, and not to those of the delegate list itself.
        void (KrGameApplication::*event)();
        const char* delivered;
        bool paused;
    };
    // The order of the rows matters, since the director's state carries over from one to the next.
    // The focus events come first, on a running director, and must leave it running; background
    // pauses it, and foreground has to undo that.
    const Case cases[] = {{&KrGameApplication::applicationWillResignActive, "resign", false},
                          {&KrGameApplication::applicationDidBecomeActive, "active", false},
                          {&KrGameApplication::applicationDidEnterBackground, "background", true},
                          {&KrGameApplication::applicationWillEnterForeground, "foreground", false}};
    for (const Case& c : cases) {
        probe.events.clear();
        (m_app.get()->*c.event)();
        // Exactly one entry: an event that was delivered twice, or that set off another one, would
        // fail.
        EXPECT_EQ(probe.events, Lines{c.delivered});
        EXPECT_EQ(director()->isPaused(), c.paused) << c.delivered;
        EXPECT_EQ(director()->isAnimationStopped(), c.paused) << c.delivered;
    }
}

struct BackCase {
    // Becomes the name of the test case, so it has to be unique and made of letters, digits and
    // underscores.
    const char* what;
    // Sets the director up; returns the screen that must not be asked (or null).
    BackProbeScene* (*arrange)(GameApplicationTest*);
    // What the application has to return. When a screen is asked, this is the screen's answer;
    // when none may be asked, it is true, which means the key is used up.
    bool answer;
    int asked; // presses the probe screen received
};

// The arranging functions are plain lambdas outside the class and cannot reach the protected
// helpers of the fixture. The two public methods pass their calls on; BackCase is declared earlier
// and so knows just the base fixture, hence the casts in the cases.
class BackKeyTest : public GameApplicationTest, public testing::WithParamInterface<BackCase> {
public:
    BackProbeScene* runProbe(bool answer) { return run(BackProbeScene::create(answer)); }
    void noScene() { freshDirector(); }
};

TEST_P(BackKeyTest, GoesToTheRunningScreenOnlyWhenNothingIsChanging) {
    const BackCase& c = GetParam();
    // Brings the director into the state to be tested. No frame may be run between this and the
    // key press, or a pending change would be carried out.
    BackProbeScene* probe = c.arrange(this);
    EXPECT_EQ(m_app->onBackPressed(), c.answer);
    // A case without a probe counts as no presses.
    EXPECT_EQ(probe != nullptr ? probe->presses : 0, c.asked);
}

// The lambdas capture nothing and therefore convert to the function pointer in BackCase. Those
// that return just nullptr spell out their return type, because it would otherwise be deduced as
// the type of nullptr and not convert. The probes that must not be asked would decline, so a press
// that reached one would change both the answer and the count.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackKeyTest,
    testing::Values(
        BackCase{"NoScreenYet", [](GameApplicationTest* t) -> BackProbeScene* {
                     static_cast<BackKeyTest*>(t)->noScene();
                     return nullptr;
                 }, true, 0},
        BackCase{"TheScreenHandlesIt", [](GameApplicationTest* t) { return static_cast<BackKeyTest*>(t)->runProbe(true); },
                 true, 1},
        BackCase{"TheScreenDeclines", [](GameApplicationTest* t) { return static_cast<BackKeyTest*>(t)->runProbe(false); },
                 false, 1},
        BackCase{"NotAGameScreen", [](GameApplicationTest* t) -> BackProbeScene* {
                     director()->replaceScene(engine::Scene::create());
                     // A declining screen runs first and is then replaced. If the key still went
                     // to it, the answer would be false and not the expected true. It is not
                     // returned for counting, since the director may have let go of it.
                     static_cast<BackKeyTest*>(t)->runProbe(false);
                     director()->replaceScene(engine::Scene::create());
                     director()->mainLoop(1.0f / 60.0f);
                     return nullptr;
                 }, true, 0},
        BackCase{"DuringTheSlide", [](GameApplicationTest* t) {
                     BackProbeScene* probe = static_cast<BackKeyTest*>(t)->runProbe(false);
                     // The scene's own replaceScene takes a key and brings the new screen in by a
                     // slide. Two frames later the transition is running, which the check below
                     // makes sure of, so the key arrives in mid-slide.
                     probe->replaceScene(KrSceneKeyMenu);
                     director()->mainLoop(1.0f / 60.0f);
                     director()->mainLoop(1.0f / 60.0f);
                     EXPECT_NE(dynamic_cast<KrTransitionScene*>(director()->getRunningScene()), nullptr);
                     return probe;
                 }, true, 0},
        BackCase{"AReplacePending", [](GameApplicationTest* t) {
                     BackProbeScene* probe = static_cast<BackKeyTest*>(t)->runProbe(false);
                     // No frame follows, so the probe is still the running scene although its
                     // successor is already requested.
                     probe->replaceScene(KrSceneKeyMenu);
                     return probe;
                 }, true, 0},
        BackCase{"APushPending", [](GameApplicationTest* t) {
                     BackProbeScene* probe = static_cast<BackKeyTest*>(t)->runProbe(false);
                     // Here too the probe is still running and the change is merely requested. The
                     // scene pushed would decline as well, so asking either one would give false.
                     director()->pushScene(BackProbeScene::create(false));
                     return probe;
                 }, true, 0},
        BackCase{"APopPending", [](GameApplicationTest* t) {
                     static_cast<BackKeyTest*>(t)->runProbe(false);
                     // The pushed scene has had its frame and is the running one; the pop is
                     // pending. It is returned, and not the scene beneath, because it is the one
                     // the key would wrongly reach.
                     BackProbeScene* top = BackProbeScene::create(false);
                     director()->pushScene(top);
                     director()->mainLoop(1.0f / 60.0f);
                     director()->popScene();
                     return top;
                 }, true, 0}),
    [](const testing::TestParamInfo<BackCase>& info) { return std::string(info.param.what); });

} // namespace

namespace {

// Four reminders whenever the activity loses focus, each with a text drawn afresh; all four
// cancelled when it comes back.
TEST_F(GameApplicationTest, FocusLossSchedulesFourRemindersAndFocusGainCancelsThem) {
    KrLocalization::getInstance()->init(m_package->path("loc/config.json").c_str());
    // The reminders take their texts from the current language. Without one the test could say
    // nothing about the texts, so it stops here.
    ASSERT_STRNE(wrenlib::wrLocalizationManager::getInstance()->getCurrentLanguage(), "");
    // Fetched before the journal is cleared, so that whatever its creation records, should this be
    // its first use, is not counted with the reminders.
    KrGameManager::getInstance();
    // A fixed seed makes the draws repeatable. The last check needs both texts among eight draws;
    // with two equally likely texts and a free seed, one run in 128 would draw the same text
    // throughout.
    srand48(3);
    lbtest::host::clearJournal();
    m_app->applicationWillResignActive();
    // The second loss of focus comes without a gain in between: it schedules its four again, which
    // gives eight lines.
    m_app->applicationWillResignActive();
    const Lines scheduled = linesOf("wrLocalNotification.scheduleLocalNotification");
    ASSERT_EQ(scheduled.size(), 8u);
    const char* const days[] = {"1", "3", "7", "30", "1", "3", "7", "30"};
    std::set<std::string> texts;
    for (std::size_t i = 0; i < scheduled.size(); ++i) {
        const std::string& line = scheduled[i];
        // A line reads like "(30, text, 2592000)". The first comma is at index 3, so two
        // characters from index 1 are taken: "30".
        EXPECT_EQ(line.substr(1, line.find(',') - 1), days[i]) << line;
        // The delay is searched from the end, because the text may contain commas. The conversion
        // stops at the closing bracket.
        const float delay = std::stof(line.substr(line.rfind(", ") + 2));
        // Days in seconds: for 3 days, 3 times 86400 is 259200.
        EXPECT_FLOAT_EQ(delay, std::stof(days[i]) * 86400.0f) << line;
        // The text is what lies between the first and the last separator, commas of its own
        // included. The set keeps one copy of each.
        texts.insert(line.substr(line.find(", ") + 2, line.rfind(", ") - line.find(", ") - 2));
    }
    EXPECT_EQ(texts.size(), 2u) << "both reminder texts come up in eight fresh draws";

    lbtest::host::clearJournal();
    m_app->applicationDidBecomeActive();
    // One gain cancels the four identifiers once, although two losses have scheduled each of them
    // twice.
    EXPECT_EQ(linesOf("wrLocalNotification.cancelLocalNotification"), (Lines{"(1)", "(3)", "(7)", "(30)"}));
    EXPECT_TRUE(linesOf("wrLocalNotification.scheduleLocalNotification").empty());
}

// The host activity's natives, bound as at library load and called from Java.
class ActivityNativesTest : public GameApplicationTest {
protected:
    void SetUp() override {
        GameApplicationTest::SetUp();
        if (HasFatalFailure()) return;
        // Bound after the application object has been made, so the natives find one from the
        // start.
        kerrow::registerNatives(lbtest::jvm());
        // A class or method that could not be bound would leave a Java exception pending, and JNI
        // calls made with one pending are not allowed.
        EXPECT_FALSE(lbtest::jvm()->ExceptionCheck());
    }
    static jboolean callBoolean(const char* method) {
        JNIEnv* env = lbtest::jvm();
        jclass cls = env->FindClass("com/wrenlib/wrActivity");
        EXPECT_NE(cls, nullptr);
        // The assertion macros that end a test need a function returning void, so this one reports
        // the missing class and returns by hand. The void variant below can use ASSERT_NE.
        if (cls == nullptr) return JNI_FALSE;
        // The signature "()Z" stands for no arguments and a boolean result; "()V" in the other
        // helper for no result.
        const jboolean result = env->CallStaticBooleanMethod(cls, env->GetStaticMethodID(cls, method, "()Z"));
        EXPECT_FALSE(env->ExceptionCheck());
        // These calls do not come from a Java frame that would drop its local references on
        // return, so the reference is released here.
        env->DeleteLocalRef(cls);
        return result;
    }
    static void callVoid(const char* method) {
        JNIEnv* env = lbtest::jvm();
        jclass cls = env->FindClass("com/wrenlib/wrActivity");
        ASSERT_NE(cls, nullptr);
        env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, method, "()V"));
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(cls);
    }
};

TEST_F(ActivityNativesTest, ReachTheApplicationObjectAndDoNothingWithoutOne) {
    ProbeDelegate probe;
    KrApplication::getInstance()->addDelegate(&probe);
    BackProbeScene* screen = run(BackProbeScene::create(false));
    EXPECT_EQ(callBoolean("native_onBackPressed"), JNI_FALSE);
    // The answer false is also what comes back without an application object. A second screen that
    // answers true shows that the call really reached the screen.
    screen = run(BackProbeScene::create(true));
    EXPECT_EQ(callBoolean("native_onBackPressed"), JNI_TRUE);
    EXPECT_EQ(screen->presses, 1);
    callVoid("native_applicationWillResignActive");
    callVoid("native_applicationDidBecomeActive");
    EXPECT_EQ(probe.events, (Lines{"resign", "active"}));

    // No application object: nothing happens and the back key is not handled.
    m_app.reset();
    probe.events.clear();
    // The screen is still the running one and would answer true; false and the unchanged count
    // show that the key stops before the director.
    EXPECT_EQ(callBoolean("native_onBackPressed"), JNI_FALSE);
    callVoid("native_applicationWillResignActive");
    callVoid("native_applicationDidBecomeActive");
    EXPECT_TRUE(probe.events.empty());
    EXPECT_EQ(screen->presses, 1);
}

// A broken package: the first key missing is named and nothing starts.
class ProbeGameManager : public KrGameManager {
public:
    // A public constructor, so that each case below can have a fresh manager on the stack. The
    // shared one may already have been started by an earlier test.
    ProbeGameManager() = default;
};

TEST_F(GameApplicationTest, ABrokenConfigurationIsNamedAndStartsNothing) {
    struct Case {
        const char* what;
        const char* config; // null: no file
        const char* missing;
    };
    // The settings a complete file has besides the canvas and the packages, without braces, so
    // that the cases can join the pieces with commas and leave one out.
    const std::string complete = R"("art_packages_path": "art", "force_art_package": "",
        "localization_config_path": "l", "ui_kit_config_path": "u", "fonts_config_path": "f",
        "sound_config_path": "s", "rate_us_config_path": "r")";
    const std::string packages = R"("art_packages": {"a": {"width": 1, "height": 2}})";
    const std::string canvas = R"("canvas_size": {"width": 360, "height": 480})";
    // Each row holds the case's name, the contents of config.json and the key that must be named,
    // or "" when nothing is missing. In the row with the number, sound_config_path stands twice,
    // first as "s" and then as 3; the case relies on the later value winning.
    const std::string cases[][3] = {
        {"NoFile", "", "config.json"},
        {"NotAnObject", "[1]", "config.json"},
        {"NoCanvas", "{" + packages + ", " + complete + "}", "canvas_size"},
        {"CanvasWithoutHeight", R"({"canvas_size": {"width": 3}, )" + packages + ", " + complete + "}", "canvas_size"},
        {"NoPackages", "{" + canvas + ", " + complete + "}", "art_packages"},
        {"APackageWithoutSize", "{" + canvas + R"(, "art_packages": {"a": {"width": 1}}, )" + complete + "}", "art_packages"},
        {"AnEmptyPackageList", "{" + canvas + R"(, "art_packages": {}, )" + complete + "}", "art_packages"},
        {"APathThatIsANumber", "{" + canvas + ", " + packages + ", " + complete + R"(, "sound_config_path": 3})", "sound_config_path"},
        {"NoRateUs", "{" + canvas + ", " + packages + R"(, "art_packages_path": "art", "force_art_package": "",
            "localization_config_path": "l", "ui_kit_config_path": "u", "fonts_config_path": "f", "sound_config_path": "s"})",
         "rate_us_config_path"},
        {"Complete", "{" + canvas + ", " + packages + ", " + complete + "}", ""},
    };
    for (const auto& c : cases) {
        // A new package for each row, so no file of an earlier row can be found.
        kittest::TestPackage package;
        if (c[0] != "NoFile") package.write("config.json", c[1]);
        // Earlier search paths are dropped before the new one is added. In the row without a file,
        // the look-up could otherwise end at a config.json from the fixture's own package.
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->addSearchPath(package.root(), true);
        ProbeGameManager manager;
        const char* missing = manager.findMissingKey();
        // Null means that nothing is missing; it is turned into "" because a std::string cannot be
        // made from null.
        EXPECT_EQ(std::string(missing != nullptr ? missing : ""), c[2]) << c[0];
        // The complete configuration is not started: its paths are placeholders without files, and
        // init would go on to the services.
        if (missing == nullptr) continue;
        lbtest::host::clearJournal();
        EXPECT_FALSE(manager.init()) << c[0];
        // An empty journal shows that the check comes before the first call to a service, so a
        // broken package leaves nothing half started.
        EXPECT_TRUE(lbtest::host::journal().empty()) << c[0];
    }
}

} // namespace
