// The game as the desktop host runs it: the real `java` launcher, headless, with the scripted
// backend, a seed and a clock, under -Xcheck:jni. What the game did is read back from the
// journal of host calls, the audio log and the state dumps.
#include "tests/host/launcher/LaunchSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace launchtest;

namespace {

// Both names go to only() together, so schedules and cancels come back in one list in journal
// order and a stray cancel among the schedules changes the count.
const std::vector<std::string> kReminderCalls = {"wrLocalNotification.scheduleLocalNotification",
                                                 "wrLocalNotification.cancelLocalNotification"};

// Adds nothing to the fixture but the suite name. The inherited SetUp skips the test when the
// package has no config.json, and otherwise empties a directory named after the running test, so
// no output of an earlier run can be mistaken for this one's.
class LaunchTest : public LaunchFixture {};

} // namespace

// One run covers the start-up and both pairs of window events, since each launch starts a whole
// JVM. The dumps are timed to fall between the events: 7.25 lies after the background at 7.0 and
// before the foreground at 7.5. The 490 frames have to reach past the last dump at 8 s, and they
// also fix the number of statistics lines checked below.
TEST_F(LaunchTest, StartUpSplashMenuFocusAndMinimise) {
    const lbtest::ChildResult r = launch(
        {
            R"({"t": 6.0, "type": "focus-lost"})",
            R"({"t": 6.5, "type": "focus-gained"})",
            R"({"t": 7.0, "type": "background"})",
            R"({"t": 7.5, "type": "foreground"})",
        },
        {"--frames", "490", "--dump", dumpOption("1", "splash.txt"), "--dump", dumpOption("4.9", "late-splash.txt"),
         "--dump", dumpOption("5.5", "menu.txt"), "--dump", dumpOption("7.25", "minimised.txt"), "--dump",
         dumpOption("8", "restored.txt"), "--screenshot", dumpOption("5.5", "menu.png"), "--stats",
         (dir / "stats.jsonl").string()});
    // Everything after this reads files the run has written, so a failed run stops here and shows
    // its standard error.
    ASSERT_EQ(r.status, 0) << r.err;

    // The screenshot is a PNG of the whole frame.
    const std::string png = readFile(dir / "menu.png");
    // The size fields end at byte 23, and bigEndian reads up to at + 3 without a check of its own,
    // so a shorter file has to stop the test here.
    ASSERT_GE(png.size(), 24u);
    // The PNG signature starts with a non-text byte; the three letters follow it at offset 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores its numbers with the highest byte first. Each byte passes through unsigned char
    // because plain char may be signed: 720 is stored as 00 00 02 D0, and D0 taken as a negative
    // char would widen to FFFFFFD0 and swamp the other bytes. Read as unsigned it gives 2 * 256 +
    // 208 = 720.
    auto bigEndian = [&png](std::size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
    };
    // In a PNG the 8-byte signature is followed by the header chunk's 4-byte length and 4-byte
    // type, so the width is at 8 + 8 = 16 and the height at 20. No --device is given here, and the
    // size equals that of "phone" in TheDeviceGivesTheFrameSize.
    EXPECT_EQ(bigEndian(16), 720u);
    EXPECT_EQ(bigEndian(20), 1280u);

    // Statistics: the start line, then one line every 100 frames.
    const std::vector<std::string> stats = lines(readFile(dir / "stats.jsonl"));
    // 490 frames complete four hundreds (100, 200, 300 and 400), which with the start line makes
    // 5. A change to --frames above has to change this number too.
    ASSERT_EQ(stats.size(), 5u) << readFile(dir / "stats.jsonl");
    // Only the beginning is compared, because the JVM's start time differs from run to run.
    EXPECT_EQ(stats[0].rfind(R"({"t":0,"event":"start","jvm_start_ms":)", 0), 0u) << stats[0];
    // Starts at 1 to pass over the start line, so that stats[i] belongs to frame i * 100. The
    // comma after the number in the searched text keeps 100 from matching 1000.
    for (std::size_t i = 1; i < stats.size(); ++i) {
        EXPECT_NE(stats[i].find(cat({"\"event\":\"frames\",\"frame\":", std::to_string(i * 100), ",\"live_objects\":"})),
                  std::string::npos)
            << stats[i];
    }
    // A line that journal() cannot parse is kept with the time -1 and a name starting "unparsed:
    // ". The time windows from 0 on leave it out, but the loop over all calls below can still
    // report it.
    const std::vector<Call> calls = journal(dir / "journal.jsonl");

    // Load: the three ad and reward services in the application's constructor, before the first
    // frame. Then the launch: the game manager's start-up in its order (sound manager, whose
    // constructor asks about other players; localisation; UI builder; TestFlight; Flurry; the
    // reminders left from before cancelled last), the rate-us launch (which reads the version).
    // Then the first window focus, after the first frame, in delegate order: the game manager
    // cancels the reminders, the sound manager asks about other players again.
    const std::vector<std::string> startUp = only(
        calls, {"wrChartboost.init", "wrAdMob.init", "wrKiipKit.init", "wrAudioPlayer.isActive",
                "KrLocalization.getCurrentLanguage", "wrUIKit.getPathsForAllTemplates", "wrTestFlight.startSession",
                "wrFlurry.startSession", "wrLocalNotification.cancelLocalNotification", "KrAppVersion.appVersion"},
        0, 0);
    // Call::args is the raw inside of the JSON array, so the quotes around a string argument are
    // part of the expected text.
    const std::string templates = cat({"\"", (fs::path(LB_PACKAGE_DIR) / "ui/templates").string(), "\""});
    // Comparing whole vectors fixes the order and the number of calls, not just their presence.
    // The window 0 to 0 takes in both the launch and the first focus, which is why the four
    // cancels and isActive appear twice. Other host calls made at time 0 are not in the list of
    // names and don't disturb the comparison.
    EXPECT_EQ(startUp, (std::vector<std::string>{
                           R"(wrChartboost.init("KrChartboostAppId","KrChartboostAppSignature"))",
                           R"(wrAdMob.init("KrAdMobUnitId"))",
                           R"(wrKiipKit.init("KrKiipAppKey","KrKiipAppSecret"))",
                           "wrAudioPlayer.isActive()",
                           "KrLocalization.getCurrentLanguage()",
                           cat({"wrUIKit.getPathsForAllTemplates(", templates, ")"}),
                           R"(wrTestFlight.startSession("KrTestFlightAppToken"))",
                           R"(wrFlurry.startSession("KrFlurryApiKey"))",
                           "wrLocalNotification.cancelLocalNotification(1)",
                           "wrLocalNotification.cancelLocalNotification(3)",
                           "wrLocalNotification.cancelLocalNotification(7)",
                           "wrLocalNotification.cancelLocalNotification(30)",
                           "KrAppVersion.appVersion()",
                           "wrLocalNotification.cancelLocalNotification(1)",
                           "wrLocalNotification.cancelLocalNotification(3)",
                           "wrLocalNotification.cancelLocalNotification(7)",
                           "wrLocalNotification.cancelLocalNotification(30)",
                           "wrAudioPlayer.isActive()",
                       }));
    // Goes through the unfiltered journal, since the filtered list would hide a call whose name
    // nobody thought to ask for. It stops at the first wrChartboost.init; if there were none, each
    // call in the journal would be reported.
    for (const Call& c : calls) {
        if (c.name == "wrChartboost.init") break;
        ADD_FAILURE() << "a call before the application's constructor: " << c.name;
    }

    // The splash, still there just before 5 s, then the menu.
    EXPECT_EQ(value(dump("splash.txt"), "scenes"), "KrSplashScene");
    EXPECT_EQ(value(dump("late-splash.txt"), "scenes"), "KrSplashScene");
    EXPECT_EQ(value(dump("menu.txt"), "scenes"), "KrMenuScene");
    // By 5.5 s the change of scene must be over, not just begun. value() returns "<no transition>"
    // when the header lacks the line, so a missing entry fails rather than passing as "false".
    EXPECT_EQ(value(dump("menu.txt"), "transition"), "false");
    EXPECT_EQ(value(dump("menu.txt"), "frame_size_px"), "720x1280");

    // Focus lost schedules the four reminders; focus gained cancels them.
    const std::vector<std::string> reminders = only(calls, kReminderCalls, 6.0, 6.5);
    // Both ends of the window count, so it holds the four schedules at 6.0 and the four cancels at
    // 6.5. The loop below indexes up to 7 and relies on this check.
    ASSERT_EQ(reminders.size(), 8u) << testing::PrintToString(reminders);
    const char* ids[] = {"1", "3", "7", "30"};
    // The first four entries are the schedules and the last four the cancels, each in the order of
    // ids. For i = 2, entry 2 must schedule 7 and entry 6 must cancel 7. A schedule has more
    // arguments after the id, so only its start is compared, and the comma there keeps id 3 from
    // matching 30.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reminders[static_cast<std::size_t>(i)].rfind(cat({"wrLocalNotification.scheduleLocalNotification(", ids[i], ","}), 0), 0u)
            << reminders[static_cast<std::size_t>(i)];
        EXPECT_EQ(reminders[static_cast<std::size_t>(i) + 4], cat({"wrLocalNotification.cancelLocalNotification(", ids[i], ")"}));
    }
    // The delays are in seconds: 24 * 60 * 60 = 86400 for id 1, and 30 * 86400 = 2592000 for id
    // 30.
    EXPECT_NE(reminders[0].find(",86400"), std::string::npos) << "a day ahead: " << reminders[0];
    EXPECT_NE(reminders[3].find(",2592000"), std::string::npos) << "30 days ahead: " << reminders[3];

    // Minimise and restore pause and resume the director.
    EXPECT_EQ(value(dump("menu.txt"), "paused"), "false");
    EXPECT_EQ(value(dump("minimised.txt"), "paused"), "true");
    EXPECT_EQ(value(dump("restored.txt"), "paused"), "false");

    // The music starts at the launch and on the first focus, stops on focus loss and starts again
    // on focus gain.
    const std::string music = R"("call":"music","name":"background",)";
    const std::vector<std::string> sounds = audio();
    std::vector<std::string> musicCalls;
    for (const std::string& s : sounds) {
        // Keeps the music and stop entries and drops other sounds, whose number and timing don't
        // matter here.
        if (s.find(R"("call":"music")") != std::string::npos || s.find(R"("call":"stop")") != std::string::npos) {
            // Cuts the entry before its name, leaving the time and the kind of call without a
            // closing brace, as in the expected strings. An entry with no name would stay whole,
            // brace included, and so would not match.
            musicCalls.push_back(s.substr(0, s.find(",\"name\"")));
        }
    }
    // The list spans the whole run, so it also shows that the background at 7.0 and the foreground
    // at 7.5 neither stop the music nor start it again.
    EXPECT_EQ(musicCalls, (std::vector<std::string>{R"({"t":0,"call":"music")", R"({"t":0,"call":"music")",
                                                    R"({"t":6,"call":"stop")", R"({"t":6.5,"call":"music")"}))
        << readFile(dir / "audio.jsonl");
}

TEST_F(LaunchTest, BackInTheSplashThenTheQuitAlertStayingAndAQuit) {
    const lbtest::ChildResult r = launch(
        {
            R"({"t": 1.0, "type": "back"})",
            R"({"t": 3.0, "type": "back"})",
            R"({"t": 3.2, "type": "back"})",
            R"({"t": 3.5, "type": "alert-button", "index": 0})",
            R"({"t": 4.5, "type": "quit"})",
        },
        {"--frames", "600", "--dump", dumpOption("1.05", "leaving-splash.txt"), "--dump", dumpOption("2", "menu.txt"),
         "--dump", dumpOption("3.3", "alert.txt"), "--dump", dumpOption("4", "stayed.txt"), "--dump",
         dumpOption("6", "never.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Call> calls = journal(dir / "journal.jsonl");

    // The back key in the splash goes to the menu at once: the slide starts in that frame.
    EXPECT_EQ(value(dump("leaving-splash.txt"), "transition"), "true");
    // At 2 s the splash would still be showing if left alone, as it lasts until about 5 s, so the
    // menu can only have come from the back key.
    EXPECT_EQ(value(dump("menu.txt"), "scenes"), "KrMenuScene");

    // The back key in the menu opens the quit alert, once however often it is pressed.
    const std::vector<std::string> alerts =
        only(calls, {"wrAlertViewHelper.createAlertView", "wrAlertViewHelper.showAlertView"}, 3.0, 3.4);
    // Back is pressed at 3.0 and again at 3.2, and the window closes before the button at 3.5. One
    // create and one show make 2; a second alert would make it 4.
    ASSERT_EQ(alerts.size(), 2u) << testing::PrintToString(alerts);
    EXPECT_EQ(alerts[0].rfind("wrAlertViewHelper.createAlertView(", 0), 0u);
    EXPECT_EQ(alerts[1].rfind("wrAlertViewHelper.showAlertView(", 0), 0u);
    // Button 0 leaves the menu running.
    EXPECT_EQ(value(dump("stayed.txt"), "scenes"), "KrMenuScene");

    // The quit finishes as an activity does: focus lost (the four reminders), then background.
    const std::vector<std::string> atQuit = only(calls, kReminderCalls, 4.5, 4.5);
    // The filter asks for cancels as well, so a cancel during the quit would raise the count above
    // 4.
    ASSERT_EQ(atQuit.size(), 4u) << testing::PrintToString(atQuit);
    for (const std::string& c : atQuit) EXPECT_EQ(c.rfind("wrLocalNotification.scheduleLocalNotification(", 0), 0u) << c;
    // SetUp has cleared the directory, so a file found here could only come from this run.
    EXPECT_FALSE(fs::exists(dir / "never.txt")) << "the run went on after the quit";
}

// Here the splash is left to end by itself, so back at 6.0 meets the menu and opens the alert.
// Button 1 then has to end the process through wrActivity.exit long before the 900 frames are
// done.
TEST_F(LaunchTest, TheQuitAlertsSecondButtonEndsTheProcessWithStatusZero) {
    const lbtest::ChildResult r = launch(
        {
            R"({"t": 6.0, "type": "back"})",
            R"({"t": 6.5, "type": "alert-button", "index": 1})",
        },
        {"--frames", "900", "--dump", dumpOption("6.25", "alert.txt"), "--dump", dumpOption("10", "never.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(value(dump("alert.txt"), "scenes"), "KrMenuScene");
    EXPECT_FALSE(fs::exists(dir / "never.txt")) << "the run went on after the exit";
    const std::vector<Call> calls = journal(dir / "journal.jsonl");
    // Without a time window only() searches the whole run, so exactly one exit call is allowed.
    // The journal is read after the process has gone, so the entry must have reached the file
    // before the exit took effect.
    EXPECT_EQ(only(calls, {"wrActivity.exit"}), (std::vector<std::string>{"wrActivity.exit()"}));
}

// Drives the game through the host's own entry points and changes one of its answers while it
// runs. The new answer is set at 7.2, between losing the focus and regaining it, so that the
// question asked at 7.5 is the first focus gain to see it.
TEST_F(LaunchTest, NativeAndAnswerEventsActAsTheHostWould) {
    const lbtest::ChildResult r = launch(
        {
            // The activity's back key, delivered through the host's queue by reflection.
            R"({"t": 6.0, "type": "native", "class": "wrActivity", "method": "native_onBackPressed", "args": []})",
            R"({"t": 6.5, "type": "alert-button", "index": 0})",
            // Another player is active from now on: regaining the focus switches the sound off.
            R"({"t": 7.0, "type": "focus-lost"})",
            R"({"t": 7.2, "type": "answer", "key": "wrAudioPlayer.isActive", "value": true})",
            R"({"t": 7.5, "type": "focus-gained"})",
        },
        {"--frames", "480"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Call> calls = journal(dir / "journal.jsonl");
    // The native call has the same effect as a "back" event: one alert, shown at the time of the
    // event.
    EXPECT_EQ(only(calls, {"wrAlertViewHelper.showAlertView"}, 6.0, 6.0).size(), 1u);
    const std::vector<std::string> active = only(calls, {"wrAudioPlayer.isActive"}, 7.5, 7.5);
    ASSERT_EQ(active.size(), 1u);
    // journal() matches the answer field but does not keep it, so the raw lines are searched
    // instead. The check above has established that there is a single isActive call at 7.5, so one
    // flag is enough.
    bool answeredTrue = false;
    for (const std::string& line : lines(readFile(dir / "journal.jsonl"))) {
        if (line.find(R"("t":7.5,"class":"wrAudioPlayer","method":"isActive")") != std::string::npos) {
            answeredTrue = line.find(R"("answer":true})") != std::string::npos;
        }
    }
    EXPECT_TRUE(answeredTrue) << readFile(dir / "journal.jsonl");
    // In the first test a focus gain writes a music entry at the time of the event. With another
    // player active, no such entry may appear at 7.5.
    for (const std::string& s : audio()) {
        EXPECT_EQ(s.find(R"({"t":7.5,"call":"music")"), std::string::npos) << "the music came back: " << s;
    }
}

// A target's name is looked up when its event is due, not when the events are read: the same
// "button_stat" is missing at 1.0 and found at 6.0. An event whose target is not there is reported
// and dropped, and the run goes on to end with status 0.
TEST_F(LaunchTest, TapsOnNamedTargetsAreFoundWhenDelivered) {
    const lbtest::ChildResult r = launch(
        {
            // Too early: the splash has no such button.
            R"({"t": 1.0, "type": "tap", "target": "button_stat"})",
            R"({"t": 6.0, "type": "tap", "target": "button_stat"})",
            R"({"t": 7.0, "type": "tap", "target": "button_home", "index": 1})",
            R"({"t": 7.5, "type": "down", "target": "button_home"})",
            R"({"t": 7.6, "type": "up", "x": 0, "y": 0})",
            R"({"t": 8.0, "type": "tap", "target": "button_home"})",
        },
        {"--device", "small", "--frames", "600", "--dump", dumpOption("6.9", "statistics.txt"), "--dump",
         dumpOption("7.9", "still.txt"), "--dump",
         dumpOption("9", "menu.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(value(dump("statistics.txt"), "scenes"), "KrStatisticsScene");
    // A press that ends outside the button is no click.
    EXPECT_EQ(value(dump("still.txt"), "scenes"), "KrStatisticsScene");
    // The full tap at 8.0 does what the press released at (0, 0) did not, which shows that the
    // button itself was working.
    EXPECT_EQ(value(dump("menu.txt"), "scenes"), "KrMenuScene");
    EXPECT_EQ(r.err, cat({"launcher: event of line 1 (tap): no target \"button_stat\" on the screen\n",
                          "launcher: event of line 3 (tap): no target \"button_home\" of index 1 (1 found)\n"}));
}

// One frame and a dump at time 0 are enough, as the frame size is known from the start. SetUp runs
// once, so the four launches share a directory and the same first.txt. The expected sizes all
// differ, so a dump left by the launch before would not pass.
TEST_F(LaunchTest, TheDeviceGivesTheFrameSize) {
    struct Device {
        const char* option;
        const char* frame;
    };
    // The first three are names the launcher knows; the last gives the size itself in the form
    // WxH.
    const Device devices[] = {{"phone", "720x1280"}, {"tablet", "1536x2048"}, {"small", "480x800"}, {"600x1000", "600x1000"}};
    for (const Device& d : devices) {
        const lbtest::ChildResult r = launch({}, {"--device", d.option, "--frames", "1", "--dump", dumpOption("0", "first.txt")});
        // Ends the test at the first device that fails, so the message names the option.
        ASSERT_EQ(r.status, 0) << d.option << ": " << r.err;
        EXPECT_EQ(value(dump("first.txt"), "frame_size_px"), d.frame) << d.option;
        EXPECT_EQ(value(dump("first.txt"), "scenes"), "KrSplashScene") << d.option;
    }
}

namespace {

// One command line the launcher must turn down.
struct Refusal {
    // Becomes the last part of the test's name, so it has to be unique within the list and made of
    // letters, digits or underscores.
    const char* what;
    // Put after the common arguments. A --package in here replaces the default one.
    std::vector<std::string> options;
    // When false, java.library.path points at a directory that does not exist, so the game library
    // cannot be found.
    bool goodLibraryPath;
    const char* message; // the start of the one line on standard error
};

// Not built on LaunchFixture: these cases need no directory of their own, and most of them run
// even when the package is not built.
class LauncherRefusal : public testing::TestWithParam<Refusal> {};

} // namespace

// Builds a bare command line instead of using launch(), whose many default options would stand
// beside the one under test. It then requires the refusal to be short: one line on standard error
// and nothing on standard output.
TEST_P(LauncherRefusal, EndsWithANonZeroStatusAndOneLine) {
    const Refusal& c = GetParam();
    if (!c.goodLibraryPath && !fs::exists(fs::path(LB_PACKAGE_DIR) / "config.json")) {
        GTEST_SKIP() << "the application package is not built";
    }
    std::vector<std::string> argv = {lbtest::javaExecutable(), "-Xcheck:jni", "-cp", lbtest::hostJar(),
                                     cat({"-Djava.library.path=",
                                          c.goodLibraryPath ? lbtest::gameLibraryDirectory() : std::string("/nonexistent")}),
                                     "com.wrenlib.host.launcher.Launcher", "--headless"};
    bool hasPackage = false;
    // MissingPackage brings its own --package. Adding the default as well would give the option
    // twice and blur which one is refused.
    for (const std::string& o : c.options) hasPackage = hasPackage || o == "--package";
    if (!hasPackage) {
        argv.push_back("--package");
        argv.push_back(LB_PACKAGE_DIR);
    }
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    const lbtest::ChildResult r = lbtest::runChild(argv, lbtest::childEnvironment());
    EXPECT_NE(r.status, 0) << r.err;
    // The message is only the beginning of the line, so details such as a path may follow it.
    EXPECT_EQ(r.err.rfind(cat({"play: ", c.message}), 0), 0u) << r.err;
    // Exactly one line break, so a Java stack trace under the message would fail the test.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
}

// Most cases spoil a single option. "0x100" has the right form and is refused for its width,
// unlike "watch", which has no valid form. NaN has its own case because comparisons with it are
// false, so a plain check for below 0 or above 1 would not catch it. LibraryNotLoading passes
// valid options, leaving the library path as the only cause. The function at the end names each
// test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherRefusal,
    testing::Values(
        Refusal{"UnknownOption", {"--fly"}, true, "unknown option \"--fly\""},
        Refusal{"MissingValue", {"--frames"}, true, "--frames: a value is missing"},
        Refusal{"BadDevice", {"--device", "watch"}, true, "--device: expected phone, tablet, small or WxH"},
        Refusal{"ZeroWidth", {"--device", "0x100"}, true, "--device width: expected at least 1"},
        Refusal{"BadBackend", {"--backend", "android"}, true, "--backend: expected desktop or scripted"},
        Refusal{"NegativeClock", {"--clock", "-5"}, true, "--clock: expected seconds of at least 0"},
        Refusal{"BadScreenshot", {"--screenshot", "later.png"}, true, "--screenshot: expected T:FILE"},
        Refusal{"ZeroFrames", {"--frames", "0"}, true, "--frames: expected at least 1"},
        Refusal{"BotWithoutGames", {"--bot", "0"}, true, "--bot: expected at least 1, got 0"},
        Refusal{"BotSkillAboveOne", {"--bot", "3:1.5"}, true, "--bot: the skill must be a number from 0 to 1, got \"1.5\""},
        Refusal{"BotSkillNotANumber", {"--bot", "3:NaN"}, true, "--bot: the skill must be a number from 0 to 1, got \"NaN\""},
        Refusal{"MissingEvents", {"--events", "/nonexistent/events.jsonl"}, true, "--events: cannot read"},
        Refusal{"MissingPackage", {"--package", "/nonexistent"}, true, "the application package is missing"},
        Refusal{"CaptureWithoutDisplay", {"--capture-display", "1:x.png"}, true, "--capture-display needs a display"},
        Refusal{"LibraryNotLoading", {"--frames", "1"}, false, "the game library does not load"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });

namespace {

// One faulty line of an events file, with the complete message expected after the file name and
// line number; "what" names the test.
struct BadEvent {
    const char* what;
    const char* line;
    const char* message;
};

// LaunchTest supplies the directory and launch(), WithParamInterface only the parameter.
// TestWithParam would not do, as it would bring in testing::Test a second time. A parameterised
// test's name contains a slash, so the directory is nested, e.g.
// launch-IsRefusedWithItsLine/NotJson, and SetUp has to create its parents too.
class LauncherBadEvent : public LaunchTest, public testing::WithParamInterface<BadEvent> {};

} // namespace

TEST_P(LauncherBadEvent, IsRefusedWithItsLine) {
    const BadEvent& c = GetParam();
    const lbtest::ChildResult r = launch({R"({"t": 0, "type": "back"})", c.line}, {"--frames", "1"});
    EXPECT_NE(r.status, 0);
    const std::string where = cat({(dir / "events.jsonl").string(), ":2: "});
    // An exact comparison, unlike that in LauncherRefusal: the text must be complete and nothing
    // else may be printed.
    EXPECT_EQ(r.err, cat({"play: ", where, c.message, "\n"}));
}

// Offsets and arguments count from 0. In "{t: 1}" the unquoted name stands at offset 1, and in [1,
// "two"] argument 1 is "two". A native method is looked up together with its number of arguments,
// so [1] finds no method instead of a bad argument. A "move" takes no target, so naming one still
// leaves "x" missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherBadEvent,
    testing::Values(BadEvent{"NotJson", "{t: 1}", "not JSON (a member name is missing at offset 1)"},
                    BadEvent{"NoTime", R"({"type": "back"})", "\"t\" must be a number of seconds, at least 0"},
                    BadEvent{"UnknownType", R"({"t": 1, "type": "shake"})", "unknown event type \"shake\""},
                    BadEvent{"TapWithoutY", R"({"t": 1, "type": "tap", "x": 5})", "\"tap\" needs a number \"y\""},
                    BadEvent{"FractionalId", R"({"t": 1, "type": "down", "x": 5, "y": 5, "id": 1.5})",
                             "\"id\" must be a whole number of at least 0"},
                    BadEvent{"TargetAndPoint", R"({"t": 1, "type": "tap", "target": "button_play", "x": 5})",
                             "\"tap\" takes \"target\" or \"x\" and \"y\", not both"},
                    BadEvent{"TargetNotAName", R"({"t": 1, "type": "down", "target": 3})", "\"target\" must be a name"},
                    BadEvent{"NegativeTargetIndex", R"({"t": 1, "type": "tap", "target": "older", "index": -1})",
                             "\"index\" must be a whole number of at least 0"},
                    BadEvent{"MoveWithATarget", R"({"t": 1, "type": "move", "target": "newest"})",
                             "\"move\" needs a number \"x\""},
                    BadEvent{"NoSuchNativeClass", R"({"t": 1, "type": "native", "class": "wrNothing", "method": "x"})",
                             "no host class \"wrNothing\""},
                    BadEvent{"NativeArgumentOfTheWrongType",
                             R"({"t": 1, "type": "native", "class": "wrAlertViewHelper", "method": "onButtonClicked", "args": [1, "two"]})",
                             "argument 1 of wrAlertViewHelper.onButtonClicked must be a int"},
                    BadEvent{"FractionalInt",
                             R"({"t": 1, "type": "native", "class": "wrAlertViewHelper", "method": "onButtonClicked", "args": [1, 0.5]})",
                             "argument 1 of wrAlertViewHelper.onButtonClicked must be a int"},
                    BadEvent{"WrongArgumentCount",
                             R"({"t": 1, "type": "native", "class": "wrAlertViewHelper", "method": "onButtonClicked", "args": [1]})",
                             "no native wrAlertViewHelper.onButtonClicked with 1 arguments"}),
    [](const testing::TestParamInfo<BadEvent>& info) { return std::string(info.param.what); });
