// The frame driver as a host uses it, on SDL's offscreen surface: the surface-created entry (the
// launch once, a GL reload after), background and foreground, the step and the set clock, the
// replaced seed, injected touches, life-cycle events from SDL, screenshots, the audio log and the
// statistics lines.
#include "engine/base/Clock.h"
#include "engine/base/Color.h"
#include "engine/data/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/SimpleAudioEngine.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/GLViewHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TargetedTouchDelegate.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "tests/support/TestFiles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The surface is opened once and shared by all tests here, so its size is the same for each of
// them.
constexpr int kWidth = 96;
constexpr int kHeight = 160;
constexpr float kStep = 1.0f / 60.0f;

// Launches like the game's application: the host view goes to the director, a scene of one
// colour runs, the time seeds the generator.
class ProbeApplication : public Application {
public:
    bool applicationDidFinishLaunching() override {
        // Counted before the failure check, so a failed launch still shows up as one call.
        ++launches;
        if (failLaunch) return false;
        Director* director = Director::getInstance();
        director->setOpenGLView(GLView::getHostView());
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(200, 40, 20, 255)));
        director->runWithScene(scene);
        // Comes last in the launch, so the next lrand48 call yields the first number of the seed.
        // The seed test depends on that: a random draw after this line would shift its sequence.
        srand48(Clock::timeSeed());
        return true;
    }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }

    int launches = 0;
    // Has to be set before surfaceCreated, which runs the launch.
    bool failLaunch = false;
    std::vector<std::string> events;
};

// Counts the notifications it gets. The test keeps it on the stack, so it must be removed from the
// centre before it goes out of scope.
class NotificationProbe : public Object {
public:
    void onNotification(Object*) { ++count; }
    int count = 0;
};

// Writes each touch callback as one line of text, so a whole sequence can be compared at once.
// Phases, ids, positions and order are all covered by that one comparison.
class TouchRecorder : public TargetedTouchDelegate {
public:
    bool touchBegan(Touch* t) override { return record("began", t); }
    void touchMoved(Touch* t) override { record("moved", t); }
    void touchEnded(Touch* t) override { record("ended", t); }
    void touchCancelled(Touch* t) override { record("cancelled", t); }
    std::vector<std::string> lines;

private:
    // Prints view coordinates, not world ones, so an injected 10, 20 comes back as "began 0 10,20"
    // with y still counted from the top. It returns true so that touchBegan accepts the touch and
    // the later phases are recorded too.
    bool record(const char* phase, Touch* t) {
        std::ostringstream line;
        line << phase << " " << t->getID() << " " << t->getLocationInView().x << "," << t->getLocationInView().y;
        lines.push_back(line.str());
        return true;
    }
};

using lbtest::readFile;

// A newline at the end adds no empty entry: "a\nb\n" gives two lines and an empty text none. The
// check on the number of statistics lines counts on this.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class FrameDriverTest : public testing::Test {
protected:
    void SetUp() override {
        FrameDriver* d = driver();
        // openSurface refuses a second call while a surface is open, so only the first test of a
        // process opens it. It returns an empty string on success and the reason otherwise, which
        // the assertion then prints.
        if (d->getView() == nullptr) {
            ASSERT_EQ(d->openSurface(kWidth, kHeight, true, "test"), "");
        }
        // Set again for every test, because TearDown resets the director.
        Director::getInstance()->setRenderBackend(Renderer::getInstance());
        d->setGameTime(0);
    }
    void TearDown() override {
        // Driver, director and clock are shared by the whole process. A clock, seed or log left
        // set would change the launch or the output of the next test; an empty path turns a log
        // off.
        Director::getInstance()->reset();
        Clock::useSystemTime();
        Clock::clearSeed();
        driver()->setAudioLog({});
        driver()->setStatsLog({}, 0);
    }
    static FrameDriver* driver() { return FrameDriver::getInstance(); }
    static std::string scratch(const std::string& name) { return FileUtils::getInstance()->getWritablePath() + name; }

    // A new object for each test, so launches and events start out empty. No test hands it to the
    // driver, yet surfaceCreated reaches it, so it has to exist before that call.
    ProbeApplication application;
};

} // namespace

TEST_F(FrameDriverTest, TheSurfaceIsOffscreenAndBecomesTheHostView) {
    EXPECT_TRUE(driver()->isHeadless());
    EXPECT_EQ(GLView::getHostView(), driver()->getView());
    EXPECT_FLOAT_EQ(driver()->getWindowScale(), 1.0f);
    // The refusal is only reported as text; the surface opened earlier stays in use.
    EXPECT_EQ(driver()->openSurface(kWidth, kHeight, true, "again"), "the surface is already open");
}

TEST_F(FrameDriverTest, TheFirstSurfaceCreationLaunchesAndLaterOnesReloadTheGLState) {
    NotificationProbe probe;
    NotificationCenter::getInstance()->addObserver(&probe, callfuncO_selector(NotificationProbe::onNotification),
                                                   "event_come_to_foreground", nullptr);
    driver()->surfaceCreated(kWidth, kHeight);
    EXPECT_EQ(application.launches, 1);
    EXPECT_TRUE(driver()->isLaunched());
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), driver()->getView());
    EXPECT_EQ(driver()->getView()->getFrameSize(), Size(kWidth, kHeight));
    // The launch itself sends no foreground notification; each of the two later creations sends
    // one, which makes 2 below.
    EXPECT_EQ(probe.count, 0);

    driver()->surfaceCreated(kWidth, kHeight);
    driver()->surfaceCreated(kWidth, kHeight);
    EXPECT_EQ(application.launches, 1) << "did-finish-launching ran again";
    EXPECT_EQ(probe.count, 2);
    // The probe lives on the stack, and an observer left registered would point at a dead object.
    NotificationCenter::getInstance()->removeAllObservers(&probe);

    // After the reload the frame still draws the scene.
    ASSERT_TRUE(driver()->step(kStep));
    const std::string shot = scratch("reloaded.png");
    // Taken between step and present, while the finished frame is still in the back buffer; once
    // it has been presented, that content can no longer be relied on.
    ASSERT_TRUE(driver()->screenshot(shot));
    driver()->present();
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageFile(shot));
    ASSERT_EQ(image->getWidth(), kWidth);
    // Four bytes per pixel, row by row: row 80 and column 48 start at (80 * 96 + 48) * 4 = 30912.
    // The scene has one colour, so any pixel would do, and the middle one stays clear of the
    // edges.
    const std::uint8_t* center = image->getData() + (static_cast<std::size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4;
    // The colour is opaque, so premultiplying leaves it as it was; the tolerance of 2 allows for
    // rounding in the driver.
    EXPECT_NEAR(center[0], 200, 2);
    EXPECT_NEAR(center[1], 40, 2);
    EXPECT_NEAR(center[2], 20, 2);
}

TEST_F(FrameDriverTest, AFailedLaunchIsReported) {
    application.failLaunch = true;
    driver()->surfaceCreated(kWidth, kHeight);
    EXPECT_EQ(application.launches, 1);
    // The launch ran but returned false, so the count of calls and the launched state differ here.
    EXPECT_FALSE(driver()->isLaunched());
}

TEST_F(FrameDriverTest, ASetSeedReplacesTheTimeSeedOfTheLaunch) {
    // The expected numbers are drawn directly from seed 42 first. The launch then seeds again, and
    // the same two numbers must follow.
    srand48(42);
    const long first = lrand48(), second = lrand48();
    driver()->setSeed(42);
    driver()->surfaceCreated(kWidth, kHeight);
    EXPECT_EQ(lrand48(), first);
    EXPECT_EQ(lrand48(), second);
}

TEST_F(FrameDriverTest, BackgroundAndForegroundReachTheApplication) {
    driver()->surfaceCreated(kWidth, kHeight);
    driver()->enterBackground();
    driver()->enterForeground();
    EXPECT_EQ(application.events, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(FrameDriverTest, ASetClockMovesWithTheFramesAndTheSystemClockIsLeftAlone) {
    driver()->surfaceCreated(kWidth, kHeight);
    Clock::set(1000.0);
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(driver()->step(kStep));
        driver()->present();
    }
    // Sixty steps of 1/60 add one second to 1000. The small tolerance covers kStep being a float,
    // which cannot hold 1/60 exactly.
    EXPECT_NEAR(Clock::now(), 1001.0, 1e-6);
    Clock::useSystemTime();
    ASSERT_TRUE(driver()->step(kStep));
    driver()->present();
    // A step taken on system time must not turn it into a set clock by adding its own duration.
    EXPECT_FALSE(Clock::isSet());
}

TEST_F(FrameDriverTest, TheStepEndsWhenTheDirectorEnds) {
    driver()->surfaceCreated(kWidth, kHeight);
    EXPECT_TRUE(driver()->step(kStep));
    driver()->present();
    // The director only marks the end here; the driver reports it from the next step, and nothing
    // is presented after that.
    Director::getInstance()->end();
    EXPECT_FALSE(driver()->step(kStep));
    EXPECT_TRUE(driver()->isEnded());
}

// What a native entry autoreleases between two frames (the host calls them outside any step) is
// released by the next step, as a device's main loop would.
TEST_F(FrameDriverTest, ObjectsAutoreleasedBetweenFramesGoWithTheNextStep) {
    driver()->surfaceCreated(kWidth, kHeight);
    // Clears what the launch itself autoreleased, so the count taken next is steady.
    driver()->step(kStep);
    const long before = Object::liveObjectCount();
    // The results are dropped on purpose: only the autorelease pool holds these two nodes.
    Node::create();
    Node::create();
    EXPECT_EQ(Object::liveObjectCount(), before + 2);
    driver()->step(kStep);
    EXPECT_EQ(Object::liveObjectCount(), before);
}

struct InjectedTouch {
    int phase;
    int id;
    float x, y;
};

// Two touches overlap, 0 and 3, and each must keep its own id and position. Six injections give
// five lines, since the last one is dropped.
TEST_F(FrameDriverTest, InjectedTouchesReachTheEngineInViewPixelsWithTheirIds) {
    driver()->surfaceCreated(kWidth, kHeight);
    TouchRecorder recorder;
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&recorder, 0, true);
    const InjectedTouch touches[] = {
        {FrameDriver::Down, 0, 10, 20}, {FrameDriver::Move, 0, 12, 25}, {FrameDriver::Down, 3, 50, 60},
        {FrameDriver::Up, 0, 14, 30},   {FrameDriver::Cancel, 3, 51, 61}, {FrameDriver::Move, 7, 1, 1},
    };
    for (const InjectedTouch& t : touches) driver()->injectTouch(t.phase, t.id, t.x, t.y);
    // The move of an id that never went down is dropped.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"began 0 10,20", "moved 0 12,25", "began 3 50,60",
                                                        "ended 0 14,30", "cancelled 3 51,61"}));
    // The recorder is a local object, so it must be out of the dispatcher before the test returns.
    Director::getInstance()->getTouchDispatcher()->removeAllDelegates();
}

// A world point in window pixels is where a touch must be injected to land on it, whatever the
// design resolution and its policy (cut edges, borders, stretching).
TEST_F(FrameDriverTest, AWorldPointInWindowPixelsIsWhereAnInjectedTouchLandsOnIt) {
    driver()->surfaceCreated(kWidth, kHeight);
    GLView* view = driver()->getView();
    struct Design {
        float width, height;
        ResolutionPolicy policy;
    };
    // On the 96 by 160 surface, 120 by 160 with NoBorder is 24 pixels too wide and 96 by 200 is 40
    // too tall. 200 by 160 with ShowAll shrinks to 0.48 and leaves borders above and below. 48 by
    // 100 with ExactFit scales x by 2 and y by 1.6.
    const Design designs[] = {{120, 160, ResolutionPolicy::NoBorder},
                              {96, 200, ResolutionPolicy::NoBorder},
                              {200, 160, ResolutionPolicy::ShowAll},
                              {48, 100, ResolutionPolicy::ExactFit}};
    // All points fit inside the smallest width and height in the list, 48 and 100; (47, 99) lies
    // just within that corner.
    const Point points[] = {{0, 0}, {30.5f, 70.25f}, {47, 99}, {11, 3}};
    struct Landing : TargetedTouchDelegate {
        bool touchBegan(Touch* t) override {
            at = t->getLocation();
            return true;
        }
        // Lies outside all tested points, so a first touch that never arrives cannot pass as a
        // hit.
        Point at{-1, -1};
    } landing;
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&landing, 0, true);
    for (const Design& d : designs) {
        view->setDesignResolutionSize(d.width, d.height, d.policy);
        for (const Point& p : points) {
            const Point window = driver()->convertWorldToWindow(p);
            driver()->injectTouch(FrameDriver::Down, 1, window.x, window.y);
            // Ends the touch, so the next point can go down again with the same id.
            driver()->injectTouch(FrameDriver::Up, 1, window.x, window.y);
            // The point passes through float scaling in both directions, so equality is only
            // expected to a thousandth.
            EXPECT_NEAR(landing.at.x, p.x, 1e-3) << d.width << "x" << d.height << " at " << p.x << "," << p.y;
            EXPECT_NEAR(landing.at.y, p.y, 1e-3) << d.width << "x" << d.height << " at " << p.x << "," << p.y;
        }
    }
    // The corners of the frame: the canvas's lower-left corner is the window's bottom left
    // when nothing is cut or bordered.
    view->setDesignResolutionSize(48, 80, ResolutionPolicy::ExactFit);
    // World y grows upwards and window y downwards: with a scale of 2 both ways, (0, 0) lands at
    // (0, 160) and (48, 80) at (96, 0).
    EXPECT_EQ(driver()->convertWorldToWindow(Point(0, 0)), Point(0, kHeight));
    EXPECT_EQ(driver()->convertWorldToWindow(Point(48, 80)), Point(kWidth, 0));
    // The view stays open for the tests that follow, so its design size goes back to one unit per
    // pixel.
    view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ExactFit);
    Director::getInstance()->getTouchDispatcher()->removeAllDelegates();
}

// One SDL event and the driver event it should turn into. windowEvent counts only for window
// events and key only for key presses; the other stays 0.
struct SdlLifeEvent {
    const char* what;
    Uint32 type;
    Uint8 windowEvent;
    SDL_Keycode key;
    int expected;
};

TEST_F(FrameDriverTest, WindowEventsComeBackToTheHostAsLifeCycleEvents) {
    const SdlLifeEvent cases[] = {
        {"escape", SDL_KEYDOWN, 0, SDLK_ESCAPE, FrameDriver::Back},
        {"backspace", SDL_KEYDOWN, 0, SDLK_BACKSPACE, FrameDriver::Back},
        {"focus lost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, 0, FrameDriver::FocusLost},
        {"focus gained", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, 0, FrameDriver::FocusGained},
        {"minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, 0, FrameDriver::Background},
        {"restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, 0, FrameDriver::Foreground},
        {"closed", SDL_QUIT, 0, 0, FrameDriver::Quit},
    };
    // Leftover events would appear in the first result, which must hold exactly one entry.
    driver()->pollEvents(); // whatever the surface itself queued
    for (const SdlLifeEvent& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        e.window.event = c.windowEvent;
        // SDL_Event is a union, so the key is written only for key presses; in a window event it
        // would overwrite that event's own data.
        if (c.type == SDL_KEYDOWN) e.key.keysym.sym = c.key;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << c.what;
        EXPECT_EQ(driver()->pollEvents(), std::vector<int>{c.expected}) << c.what;
    }
}

// Checks the calls as they were made, whether or not a sound can be heard: this test creates no
// sound files. The game time is set by hand, so every "t" is known exactly.
TEST_F(FrameDriverTest, TheAudioLogHoldsEveryPlayAndStopCallWithTheFrameTime) {
    const std::string log = scratch("audio.jsonl");
    ASSERT_TRUE(driver()->setAudioLog(log));
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
    driver()->setGameTime(0.5);
    audio->playBackgroundMusic("sounds/music.ogg", true, "background");
    driver()->setGameTime(1.25);
    // Without a name of its own the effect is logged under the last part of its path, click.wav.
    audio->playEffect("sounds/click.wav");
    audio->playEffect("sounds/click.wav", false, "button");
    driver()->setGameTime(2);
    // Takes no name, yet its line carries the name and file of the music that was playing.
    audio->stopBackgroundMusic();
    // Closes the log before it is read back, and shows that later calls are no longer written.
    ASSERT_TRUE(driver()->setAudioLog({}));
    audio->playEffect("sounds/after.wav"); // not logged any more
    EXPECT_EQ(lines(readFile(log)),
              (std::vector<std::string>{
                  R"({"t":0.5,"call":"music","name":"background","file":"sounds/music.ogg","loop":true})",
                  R"({"t":1.25,"call":"effect","name":"click.wav","file":"sounds/click.wav","loop":false})",
                  R"({"t":1.25,"call":"effect","name":"button","file":"sounds/click.wav","loop":false})",
                  R"({"t":2,"call":"stop","name":"background","file":"sounds/music.ogg","loop":false})",
              }));
    // The fixture's TearDown does not end the audio engine, so this test does it itself.
    SimpleAudioEngine::end();
}

TEST_F(FrameDriverTest, StatisticsStartAfterTheFirstFrameThenComeEveryHundredFrames) {
    driver()->surfaceCreated(kWidth, kHeight);
    const std::string log = scratch("stats.jsonl");
    ASSERT_TRUE(driver()->setStatsLog(log, 123.5));
    // 200 frames give the start line and the lines for frames 100 and 200; writeStats adds the
    // fourth, still at frame 200.
    for (int i = 0; i < 200; ++i) {
        driver()->setGameTime(i * double{kStep});
        ASSERT_TRUE(driver()->step(kStep));
        driver()->present();
    }
    driver()->writeStats("game");
    ASSERT_TRUE(driver()->setStatsLog({}, 0));
    const std::vector<std::string> stats = lines(readFile(log));
    ASSERT_EQ(stats.size(), 4u) << readFile(log);
    // rfind with position 0 can only match at the very start, so a result of 0 means the line
    // begins with this text. The 123.5 given to setStatsLog must come back unchanged.
    EXPECT_EQ(stats[0].rfind(R"({"t":0,"event":"start","jvm_start_ms":123.5,"surface_ms":)", 0), 0u) << stats[0];
    EXPECT_NE(stats[0].find("\"load_to_first_frame_ms\":"), std::string::npos);
    const char* expectedEvents[] = {"\"event\":\"frames\",\"frame\":100,", "\"event\":\"frames\",\"frame\":200,",
                                    "\"event\":\"game\",\"frame\":200,"};
    for (int i = 0; i < 3; ++i) {
        // Index 0 is the start line, so the three expected events sit one place further on.
        const std::string& line = stats[static_cast<std::size_t>(i) + 1];
        EXPECT_NE(line.find(expectedEvents[i]), std::string::npos) << line;
        for (const char* key : {"\"live_objects\":", "\"rss_kb\":", "\"heap_kb\":", "\"frame_ms\":{\"count\":"}) {
            EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
        }
        // The keys being present is not enough: a negative value would mean that no real memory
        // figure was read.
        EXPECT_EQ(line.find("\"rss_kb\":-1"), std::string::npos) << line;
        EXPECT_EQ(line.find("\"heap_kb\":-"), std::string::npos) << line;
    }
    // The frame times cover the 100 frames of this interval, the very first frame included.
    EXPECT_NE(stats[1].find("\"count\":100,"), std::string::npos) << stats[1];
}

namespace {

// What malloc hands out now, in kilobytes (the GL driver's allocations included).
long heapKilobytes() {
    // Both fields are needed: uordblks counts what is in use inside the heap, while hblkhd counts
    // large blocks that malloc maps separately.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
}

} // namespace

// An offscreen surface has no display to end its frames: unless the present does, the software
// driver keeps every frame's commands and vertex buffers queued, and memory grows without bound.
TEST_F(FrameDriverTest, HeadlessFramesDoNotPileUpInTheDriver) {
#if defined(__SANITIZE_ADDRESS__)
    // Leaves the test at once, so nothing below runs in such a build.
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks apart; malloc's statistics do not see them";
#endif
    driver()->surfaceCreated(kWidth, kHeight);
    ASSERT_TRUE(driver()->step(kStep));
    driver()->present();
    Scene* scene = Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    // Sprites of alternating blending: every one is a draw call of its own, with its own upload.
    std::vector<std::uint8_t> white(16 * 16 * 4, 255);
    Retained<Texture2D> texture(new Texture2D());
    // The new object starts with one reference and Retained adds its own. Giving the first one
    // back leaves Retained as the holder that keeps the texture alive while the sprites are made.
    texture->release();
    ASSERT_TRUE(texture->initWithData(white.data(), 16, 16));
    for (int i = 0; i < 100; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        // Lays the sprites out in ten columns 9 apart and ten rows 15 apart; the divisions are
        // done in whole numbers, so sprite 37 lands at (63, 45).
        sprite->setPosition(Point(static_cast<float>(i % 10 * 9), static_cast<float>(i / 10 * 15)));
        sprite->setBlendFunc(i % 2 == 0 ? BlendFunc::alphaPremultiplied() : BlendFunc::additive());
        scene->addChild(sprite);
    }
    // A failed assertion leaves only this lambda, not the test, and gtest's fatal assertions need
    // it to return void.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(driver()->step(kStep));
            driver()->present();
        }
    };
    // Lets buffers and caches grow to their working size first, so that only lasting growth is
    // measured afterwards.
    frames(30);
    // Makes sure the load is real: if the sprites were batched into a few calls, a small leak per
    // call would go unnoticed.
    ASSERT_GE(Renderer::getInstance()->getDrawCallsLastFrame(), 100u);
    const long before = heapKilobytes();
    frames(600);
    // 2048 kilobytes over 600 frames allows about 3.4 a frame. If each of the 100 draw calls left
    // just 40 bytes behind, that would come to about 2343 kilobytes and fail.
    EXPECT_LT(heapKilobytes() - before, 2048) << "kilobytes more after 600 frames";
}
