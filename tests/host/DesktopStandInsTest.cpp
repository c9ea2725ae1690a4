// The desktop backend's stand-ins without a display, as the launcher starts them: the link opener,
// the reminder store by the game's clock, the ad stand-ins' cache and reports, sharing, Kiip's
// every third moment, the analytics file, the options' answers, the exit request, and the
// scripted backend's alerts and answers.
#include "tests/host/HostHooks.h"

#include <gtest/gtest.h>

using namespace hosttest;

namespace {

constexpr double kClock = 1800000000.0; // the game's clock at frame 0
// Reminder delays are in seconds: one day after kClock is 1800000000 + 86400 = 1800086400, the due
// time expected in the store.
constexpr double kDay = 86400.0;

class DesktopStandInsTest : public lbtest::JvmTest {
protected:
    void SetUp() override {
        lbtest::JvmTest::SetUp();
        // Tests that reset the hooks and then read reports() call this again after the reset.
        recordNatives();
        dir = freshDirectory(testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // The extra text is a run of JSON members without braces, appended after the two fixed ones:
    // "noAds":true yields {"kind":"desktop","writable":"...","noAds":true}. Left empty, it adds no
    // comma either.
    void start(const std::string& extra = "", const char* kind = "desktop") {
        const std::string options = std::string(R"({"kind":")") + kind + R"(","writable":")" + dir.string() + "\"" +
                                    (extra.empty() ? "" : "," + extra) + "}";
        // startHost() answers an empty string on success and the fault otherwise. The assertion
        // leaves only start(), so a test carries on after a failed start.
        ASSERT_EQ(startHost(options), "");
        // The counter goes back together with the time, so that the first frame after a start is
        // again at 1/60 s.
        frame = 0;
        setTime(0.0, kClock);
    }

    // Runs n frames of 1/60 s: the time of the frame, then the queue, as the launcher does.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            // The time is computed from the frame number and not summed up, so rounding does not
            // pile up over many frames. A setTime() call made by a test does not move the counter:
            // the next frames() continues from its own count.
            setTime(frame * kStep, kClock + frame * kStep);
            drain();
        }
    }

    Lines notices() { return hookLines("notices"); }

    std::filesystem::path dir;
    int frame = 0;
};

TEST_F(DesktopStandInsTest, TheOpenerGetsTheLinkAsOneArgumentAndOnlyStoreAndWebLinks) {
    start();
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"market://details?id=com.kerrow.ladybug", true},
        {"market:details?id=com.kerrow.ladybug", true},
        {"https://play.google.com/store/apps/details?id=com.kerrow.ladybug", true},
        {"http://example.com/a", true},
        {"HTTPS://example.com/", true},
        {"https://example.com/;touch&x=$(id)'", true}, // one argument: no shell ever reads it
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/x", false},
        {"-h", false},
        {"https:///no-host", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nx", false},
        {"", false},
        {"amzn://apps/android?p=com.kerrow.ladybug", false}, // another store's scheme
    };
    // The hooks are reset before each link because opened links and notices accumulate, and each
    // case expects either exactly one opened link or exactly one notice.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        JniHelper::callStaticVoidMethod(kHooks, "reset", "()V");
        start(R"("storeScheme":"market")");
        JniHelper::callStaticVoidMethod("com/wrenlib/wrUrl", "openUrl", "(Ljava/lang/String;)V", c.url);
        const Lines opened = hookLines("openedLinks");
        if (c.opened) {
            ASSERT_EQ(opened.size(), 1u);
            // The JSON array of the argument vector: the opener and the link, unchanged.
            std::string quoted;
            // Only quotes and backslashes are escaped, which is enough for the links that are
            // accepted here; those with a control character belong to the refused cases and never
            // reach this loop.
            for (const char* p = c.url; *p; ++p) {
                if (*p == '"' || *p == '\\') quoted += '\\';
                quoted += *p;
            }
            EXPECT_EQ(opened[0], "[\"xdg-open\",\"" + quoted + "\"]");
            EXPECT_EQ(notices(), Lines{});
        } else {
            EXPECT_EQ(opened, Lines{});
            const Lines lines = notices();
            ASSERT_EQ(lines.size(), 1u);
            // Only the start of the line is compared; the rest is added to the failure message.
            EXPECT_EQ(lines[0].rfind("link refused: ", 0), 0u) << lines[0];
        }
    }
}

// The delay is a float number of seconds. Whole days stay exact in it: even 30 days are 2592000,
// well below the 16777216 up to which a float holds every integer.
void schedule(int id, const char* title, const char* text, float delay) {
    JniHelper::callStaticVoidMethod("com/wrenlib/wrLocalNotification", "scheduleLocalNotification",
                                    "(ILjava/lang/String;Ljava/lang/String;F)V", id, title, text, delay);
}

void cancel(int id) { JniHelper::callStaticVoidMethod("com/wrenlib/wrLocalNotification", "cancelLocalNotification", "(I)V", id); }

// Only the configured scheme counts as a store link: with "amzn" set, the market link that the
// test above opens is refused, which leaves a single entry in the list.
TEST_F(DesktopStandInsTest, TheStoreSchemeIsTheBuildsStoreLinks) {
    start(R"("storeScheme":"amzn")");
    JniHelper::callStaticVoidMethod("com/wrenlib/wrUrl", "openUrl", "(Ljava/lang/String;)V", "amzn://apps/android?p=x");
    JniHelper::callStaticVoidMethod("com/wrenlib/wrUrl", "openUrl", "(Ljava/lang/String;)V", "market://details?id=x");
    EXPECT_EQ(hookLines("openedLinks"), Lines{R"(["xdg-open","amzn://apps/android?p=x"])"});
    // A store link misconfigured as a local file does not open the way to local files.
    JniHelper::callStaticVoidMethod(kHooks, "reset", "()V");
    start(R"("storeScheme":"file")");
    JniHelper::callStaticVoidMethod("com/wrenlib/wrUrl", "openUrl", "(Ljava/lang/String;)V", "file:///etc/passwd");
    EXPECT_EQ(hookLines("openedLinks"), Lines{});
}

TEST_F(DesktopStandInsTest, RemindersAreKeptWithTheirTextsAndShownWhenTheGameClockReachesThem) {
    start();
    schedule(1, "Жучок скучает", "Сыграем?", static_cast<float>(kDay));
    schedule(3, "Three", "days", static_cast<float>(3 * kDay));
    schedule(7, "Seven", "first", static_cast<float>(7 * kDay));
    schedule(7, "Seven", "again", static_cast<float>(7 * kDay)); // the same id replaces the first
    const std::string store = readFile(dir / "notifications.json");
    // The store keeps the absolute due time and not the delay, and the Cyrillic text is written as
    // it is, without escapes.
    EXPECT_NE(store.find(R"({"id":1,"title":"Жучок скучает","text":"Сыграем?","due":1800086400})"), std::string::npos) << store;
    EXPECT_NE(store.find(R"("text":"again")"), std::string::npos);
    EXPECT_EQ(store.find(R"("text":"first")"), std::string::npos);
    cancel(3);
    cancel(30); // never scheduled
    // The cancelled reminder has left the file at once, with no frame run in between. Cancelling
    // the unknown id 30 must do no harm to the others.
    EXPECT_EQ(readFile(dir / "notifications.json").find(R"("id":3)"), std::string::npos);

    // The two checks stand on either side of the due time: one second before it nothing is shown,
    // and exactly at it the reminder is.
    setTime(1.0, kClock + kDay - 1.0);
    EXPECT_EQ(notices(), Lines{});
    setTime(2.0, kClock + kDay);
    EXPECT_EQ(notices(), Lines{"reminder 1: Жучок скучает: Сыграем?"});
    // A jump of the clock past the due time still shows the reminder, here three days late. Number
    // 3 was cancelled and stays silent, and the store ends up empty because shown reminders are
    // removed.
    setTime(3.0, kClock + 10 * kDay);
    EXPECT_EQ(notices(), (Lines{"reminder 1: Жучок скучает: Сыграем?", "reminder 7: Seven: again"}));
    EXPECT_EQ(readFile(dir / "notifications.json"), R"({"reminders":[]})");
}

TEST_F(DesktopStandInsTest, RemindersThatFellDueWhileTheGameWasNotRunningAreShownAtStartUp) {
    start();
    // Ids equal the delay in days. They are scheduled from latest to earliest, so the ascending
    // order expected in the notices below cannot come from the order of the calls.
    for (int days : {30, 7, 3, 1}) {
        std::string title = "R";
        title += std::to_string(days);
        schedule(days, title.c_str(), "text", static_cast<float>(days * kDay));
    }
    // showMissedReminders takes the options text itself, so it is put together here; the writable
    // directory is enough for it to find the store.
    std::string options = R"({"writable":")";
    options += dir.string();
    options += "\"}";
    // Returns how many reminders were shown at the given clock. The host's own time stays where
    // start() left it.
    const auto missed = [&](double clock) {
        return JniHelper::callStaticIntMethod(kHooks, "showMissedReminders", "(Ljava/lang/String;D)I", options, clock);
    };
    EXPECT_EQ(missed(kClock + 0.5 * kDay), 0);
    EXPECT_EQ(missed(kClock + 2 * kDay), 1);
    EXPECT_EQ(notices(), Lines{"reminder 1: R1: text"});
    EXPECT_EQ(missed(kClock + 2 * kDay), 0); // shown once
    // Day 8 lies past the due times of 3 and 7 but before that of 30. Number 1 was shown on day 2
    // and is not counted again.
    EXPECT_EQ(missed(kClock + 8 * kDay), 2);
    EXPECT_EQ(notices(), (Lines{"reminder 1: R1: text", "reminder 3: R3: text", "reminder 7: R7: text"}));
    // A host started afterwards keeps the one still to come, and the game's start-up cancels it.
    start();
    // Moving the new host to day 8 adds nothing, since the three shown reminders are gone from the
    // store. Number 30 would be due on day 30; because it is cancelled first, day 31 leaves the
    // total at three.
    setTime(1.0, kClock + 8 * kDay);
    EXPECT_EQ(notices().size(), 3u);
    cancel(30);
    setTime(2.0, kClock + 31 * kDay);
    EXPECT_EQ(notices().size(), 3u);
}

TEST_F(DesktopStandInsTest, AMalformedReminderStoreIsIgnored) {
    // An empty file, a cut-off object and a root of the wrong type yield no reminders. In the last
    // text the faulty entries are passed over one by one and the good one survives; its due time
    // of 1 lies far before kClock, so it is shown straight away.
    for (const char* text : {"", "{", "[1,2]", R"({"reminders":[{"id":"x"},7,{"id":2,"title":"T","text":"x","due":1}]})"}) {
        SCOPED_TRACE(text);
        // Written before start(), so that the host finds the file in place when it comes up.
        std::ofstream(dir / "notifications.json") << text;
        start();
        setTime(1.0, kClock);
        const Lines shown = notices();
        if (std::string(text).find("\"id\":2") != std::string::npos) {
            EXPECT_EQ(shown, Lines{"reminder 2: T: x"});
        } else {
            EXPECT_EQ(shown, Lines{});
        }
        // Clears the notices, so that the next text is judged by its own output alone.
        JniHelper::callStaticVoidMethod(kHooks, "reset", "()V");
        recordNatives();
    }
}

void saveMoment(float value) {
    JniHelper::callStaticVoidMethod("com/wrenlib/wrKiipKit", "saveMoment", "(Ljava/lang/String;F)V", "game_completed", value);
}

TEST_F(DesktopStandInsTest, KiipRewardsEveryThirdMomentAndReportsItsNotificationAndModal) {
    start();
    const Lines saved{"wrKiipKit.native_onSaveMomentSucceeded"};
    const Lines rewarded{"wrKiipKit.native_onSaveMomentSucceeded", "wrKiipKit.native_onPoptartShow",
                         "wrKiipKit.native_onNotificationShow", "wrKiipKit.native_onNotificationDismiss",
                         "wrKiipKit.native_onPoptartDismiss"};
    // Indexed by moment - 1. Moments 3 and 6 are rewarded, and the seventh shows that the count
    // begins again after a reward.
    const Lines expected[] = {saved, saved, rewarded, saved, saved, rewarded, saved};
    for (int moment = 1; moment <= 7; ++moment) {
        SCOPED_TRACE(moment);
        reports().clear();
        // The second moment goes through the overload without a value and must still count, or the
        // reward would come one moment late.
        if (moment == 2) JniHelper::callStaticVoidMethod("com/wrenlib/wrKiipKit", "saveMoment", "(Ljava/lang/String;)V", "game_completed");
        else saveMoment(static_cast<float>(moment));
        EXPECT_TRUE(reports().empty()) << "reports reach native code through the queue only";
        frames(1);
        EXPECT_EQ(reports(), expected[moment - 1]);
    }
    // The value saved with the moment appears as a decimal number. Without a display the reward
    // closes by itself, which is why its show and dismiss reports arrive within the same frame.
    EXPECT_EQ(notices(), (Lines{R"(Kiip: A reward for "game_completed" (3.0) [no display: closed])",
                                R"(Kiip: A reward for "game_completed" (6.0) [no display: closed])"}));
}

// Each call becomes one line, in call order. The two startSession lines hold only the service and
// the call, not the string that was passed in.
TEST_F(DesktopStandInsTest, AnalyticsGoToTheFileAsJsonLinesWithoutKeys) {
    start();
    setTime(2.0, kClock);
    JniHelper::callStaticVoidMethod("com/wrenlib/wrTestFlight", "startSession", "(Ljava/lang/String;)V", "12345678-abcd-ef01-2345-6789abcdef01");
    JniHelper::callStaticVoidMethod("com/wrenlib/wrFlurry", "startSession", "(Ljava/lang/String;)V", "ABCDEFGHIJ0123456789");
    JniHelper::callStaticVoidMethod("com/wrenlib/wrFlurry", "setLogEnabled", "(Z)V", true);
    // The J in the signature stands for a 64-bit Java long, so the argument is given that width
    // explicitly.
    JniHelper::callStaticVoidMethod("com/wrenlib/wrFlurry", "setContinueSessionMillis", "(J)V", int64_t{10000});
    JniHelper::callStaticVoidMethod("com/wrenlib/wrFlurry", "logEvent", "(Ljava/lang/String;)V", "play_pressed");
    // Parameters that parse as JSON are stored as an object with the line breaks and spaces
    // dropped, which keeps the record on one line. Text that does not parse is kept as a string,
    // as in the next call, and an event without parameters gets null.
    JniHelper::callStaticVoidMethod("com/wrenlib/wrFlurry", "logEvent", "(Ljava/lang/String;Ljava/lang/String;)V", "game_result",
                                    "{\n  \"result\": \"37\"\n}");
    JniHelper::callStaticVoidMethod("com/wrenlib/wrFlurry", "logEvent", "(Ljava/lang/String;Ljava/lang/String;Z)V", "odd", "not json", true);
    JniHelper::callStaticVoidMethod("com/wrenlib/wrFlurry", "logEvent", "(Ljava/lang/String;Z)V", "timed", true);
    JniHelper::callStaticVoidMethod("com/wrenlib/wrFlurry", "endTimedEvent", "(Ljava/lang/String;)V", "timed");
    // The time is set once and no frame runs, so all the lines share this beginning.
    const std::string head = R"({"t":2,"clock":1800000000,)";
    EXPECT_EQ(splitLines(readFile(dir / "analytics.jsonl")),
              (Lines{head + R"("service":"testflight","call":"startSession"})",
                     head + R"("service":"flurry","call":"startSession"})",
                     head + R"("service":"flurry","call":"setLogEnabled","enabled":true})",
                     head + R"("service":"flurry","call":"setContinueSessionMillis","millis":10000})",
                     head + R"("service":"flurry","call":"logEvent","event":"play_pressed","parameters":null,"timed":false})",
                     head + R"("service":"flurry","call":"logEvent","event":"game_result","parameters":{"result":"37"},"timed":false})",
                     head + R"("service":"flurry","call":"logEvent","event":"odd","parameters":"not json","timed":true})",
                     head + R"("service":"flurry","call":"logEvent","event":"timed","parameters":null,"timed":true})",
                     head + R"("service":"flurry","call":"endTimedEvent","event":"timed"})"}));
}

// Asks with the same null string that the tests pass to cacheInterstitial and showInterstitial; it
// turns up as (null) in the reports.
bool hasCachedInterstitial() {
    return JniHelper::callStaticBooleanMethod("com/wrenlib/wrChartboost", "hasCachedInterstitial", "(Ljava/lang/String;)Z", nullptr);
}

TEST_F(DesktopStandInsTest, InterstitialsCacheAfterASecondAndReportLikeTheSdk) {
    for (bool noAds : {false, true}) {
        SCOPED_TRACE(noAds ? "no ads" : "ads");
        JniHelper::callStaticVoidMethod(kHooks, "reset", "()V");
        recordNatives();
        start(noAds ? R"("noAds":true)" : "");
        // The second request comes while the first is still pending and must not start another: a
        // single shouldRequest report is expected below.
        JniHelper::callStaticVoidMethod("com/wrenlib/wrChartboost", "cacheInterstitial", "(Ljava/lang/String;)V", nullptr);
        JniHelper::callStaticVoidMethod("com/wrenlib/wrChartboost", "cacheInterstitial", "(Ljava/lang/String;)V", nullptr);
        // 59 frames are 59/60 s, just short of the second; two more make 61/60 s, just past it.
        // Frame 60 itself is left out, so the test does not hang on rounding at the boundary.
        frames(59);
        EXPECT_EQ(reports(), Lines{"wrChartboost.native_shouldRequestInterstitial(null)"});
        EXPECT_FALSE(hasCachedInterstitial());
        frames(2);
        EXPECT_EQ(reports().back(), noAds ? "wrChartboost.native_didFailToLoadInterstitial(null)"
                                          : "wrChartboost.native_didCacheInterstitial(null)");
        // A failed load leaves nothing in the cache, so showing afterwards has to report a failure
        // too.
        EXPECT_EQ(hasCachedInterstitial(), !noAds);
        reports().clear();
        JniHelper::callStaticVoidMethod("com/wrenlib/wrChartboost", "showInterstitial", "(Ljava/lang/String;)V", nullptr);
        frames(2);
        if (noAds) {
            EXPECT_EQ(reports(), Lines{"wrChartboost.native_didFailToLoadInterstitial(null)"});
        } else {
            // No display: the window cannot open, so it reports closed.
            EXPECT_EQ(reports(), (Lines{"wrChartboost.native_shouldDisplayInterstitial(null)",
                                        "wrChartboost.native_didCloseInterstitial(null)"}));
            EXPECT_EQ(notices(), Lines{"Interstitial: A full-screen ad stands here. [no display: closed]"});
        }
        // Showing uses up the cached interstitial; with no ads there was none to begin with.
        // Either way the cache is empty now.
        EXPECT_FALSE(hasCachedInterstitial());
    }
}

TEST_F(DesktopStandInsTest, MoreAppsCacheOnceAndShowWithNoAdsFails) {
    for (bool noAds : {false, true}) {
        SCOPED_TRACE(noAds ? "no ads" : "ads");
        JniHelper::callStaticVoidMethod(kHooks, "reset", "()V");
        recordNatives();
        start(noAds ? R"("noAds":true)" : "");
        JniHelper::callStaticVoidMethod("com/wrenlib/wrChartboost", "cacheMoreApps", "()V");
        frames(61);
        // With ads the page is already cached and this second request reports nothing. Without ads
        // there is nothing to keep, so both requests and the later show fail, which makes three
        // equal reports.
        JniHelper::callStaticVoidMethod("com/wrenlib/wrChartboost", "cacheMoreApps", "()V");
        frames(61);
        JniHelper::callStaticVoidMethod("com/wrenlib/wrChartboost", "showMoreApps", "()V");
        frames(2);
        if (noAds) {
            EXPECT_EQ(reports(), (Lines{"wrChartboost.native_didFailToLoadMoreApps", "wrChartboost.native_didFailToLoadMoreApps",
                                        "wrChartboost.native_didFailToLoadMoreApps"}));
        } else {
            EXPECT_EQ(reports(), (Lines{"wrChartboost.native_didCacheMoreApps", "wrChartboost.native_shouldDisplayMoreApps",
                                        "wrChartboost.native_didCloseMoreApps"}));
        }
    }
}

TEST_F(DesktopStandInsTest, LeadBoltOverlaysCacheShowAndCloseBySection) {
    start();
    // An empty section is refused with -1, while real overlays get positive numbers that differ
    // from one another.
    EXPECT_EQ(JniHelper::callStaticIntMethod("com/wrenlib/wrLeadBolt", "createOverlay", "(Ljava/lang/String;)I", ""), -1);
    const int a = JniHelper::callStaticIntMethod("com/wrenlib/wrLeadBolt", "createOverlay", "(Ljava/lang/String;)I", "111111111");
    const int b = JniHelper::callStaticIntMethod("com/wrenlib/wrLeadBolt", "createOverlay", "(Ljava/lang/String;)I", "222222222");
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    // Showing too early is not silent: it accounts for the onAdFailed report that heads the list
    // at the end.
    JniHelper::callStaticVoidMethod("com/wrenlib/wrLeadBolt", "showAd", "(I)V", a); // not cached yet
    JniHelper::callStaticVoidMethod("com/wrenlib/wrLeadBolt", "cacheAd", "(I)V", a);
    JniHelper::callStaticVoidMethod("com/wrenlib/wrLeadBolt", "cacheAd", "(I)V", b);
    // Overlay b is removed while its caching is still pending, so its section must be missing from
    // the reports. The second removal answers false because the overlay is already gone.
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod("com/wrenlib/wrLeadBolt", "removeOverlay", "(I)Z", b)); // b reports nothing
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod("com/wrenlib/wrLeadBolt", "removeOverlay", "(I)Z", b));
    // 61 frames carry the clock just past one second, by which time overlay a has to be cached.
    frames(61);
    JniHelper::callStaticVoidMethod("com/wrenlib/wrLeadBolt", "showAd", "(I)V", a);
    frames(1);
    // The last two reports both come from the one showAd call: without a display the overlay loads
    // and closes in the same frame.
    EXPECT_EQ(reports(), (Lines{"wrLeadBolt.native_onAdFailed(111111111)", "wrLeadBolt.native_onAdCached(111111111)",
                                "wrLeadBolt.native_onAdLoaded(111111111)", "wrLeadBolt.native_onAdClosed(111111111)"}));
}

TEST_F(DesktopStandInsTest, AShareShowsTheItemAndWithoutADisplayReportsCancelled) {
    start();
    // The return value says only whether the item was accepted. How the share ended comes later
    // through the queue, so reports() is still empty until a frame runs.
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod("com/wrenlib/wrFacebook", "share", "(Ljava/lang/String;)Z",
                                                   R"({"name":"Ladybug","caption":"37 bugs: 50 g, a cat","link":"market://details?id=x"})"));
    // Text that is not JSON is refused on the spot and causes no report of its own; the single
    // report below belongs to the first share.
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod("com/wrenlib/wrFacebook", "share", "(Ljava/lang/String;)Z", "not json"));
    EXPECT_TRUE(reports().empty());
    frames(1);
    EXPECT_EQ(reports(), Lines{"wrFacebook.native_onFacebookShareFailed(error_code_cancelled)"});
    EXPECT_EQ(notices(), Lines{"Share on Facebook: name: Ladybug | caption: 37 bugs: 50 g, a cat | link: market://details?id=x [no display: closed]"});
    // This message is a notice alone: it is there without running a frame.
    JniHelper::callStaticVoidMethod("com/kerrow/KrFacebook", "displayMessage", "(Ljava/lang/String;)V", "No network");
    EXPECT_EQ(notices().back(), "Facebook: No network [no display: closed]");
}

// One row: the backend, the JSON members handed to start(), and the answers expected from the host
// after that.
struct OptionsCase {
    const char* kind;
    const char* options;
    const char* language;
    const char* version;
    bool audioPlayerActive;
    bool online;
};

TEST_F(DesktopStandInsTest, OptionsSetWhatBothBackendsAnswerWithoutAWindow) {
    // Rows that leave out "version" expect the project's own version, and rows that leave out
    // "audioPlayerActive" expect false.
    const OptionsCase cases[] = {
        {"desktop", R"("lang":"de","network":"online")", "de", LB_PROJECT_VERSION, false, true},
        {"desktop", R"("lang":"ru","network":"offline","audioPlayerActive":true,"version":"2.1")", "ru", "2.1", true, false},
        {"scripted", R"("lang":"en","network":"online")", "en", LB_PROJECT_VERSION, false, true},
        {"scripted", R"("lang":"de","network":"offline","audioPlayerActive":true)", "de", LB_PROJECT_VERSION, true, false},
    };
    for (const OptionsCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.options);
        // The hooks are not reset between rows, so each start has to replace the options of the
        // one before.
        start(c.options, c.kind);
        engine::String* language = JniHelper::callStaticStringMethod("com/kerrow/KrLocalization", "getCurrentLanguage", "()Ljava/lang/String;");
        engine::String* version = JniHelper::callStaticStringMethod("com/kerrow/KrAppVersion", "appVersion", "()Ljava/lang/String;");
        ASSERT_NE(language, nullptr);
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(language->getString(), c.language);
        EXPECT_EQ(version->getString(), c.version);
        EXPECT_EQ(JniHelper::callStaticBooleanMethod("com/wrenlib/wrAudioPlayer", "isActive", "()Z"), c.audioPlayerActive);
        EXPECT_EQ(JniHelper::callStaticBooleanMethod("com/wrenlib/wrNetworkStatus", "getInternetConnected", "()Z"), c.online);
    }
}

TEST_F(DesktopStandInsTest, ExitAsksTheLoopToEndOnBothBackends) {
    for (const char* kind : {"desktop", "scripted"}) {
        SCOPED_TRACE(kind);
        start("", kind);
        // In the second round this also shows that a new start clears the exit request left by the
        // first.
        EXPECT_FALSE(JniHelper::callStaticBooleanMethod("com/wrenlib/host/Host", "exitRequested", "()Z"));
        JniHelper::callStaticVoidMethod("com/wrenlib/wrActivity", "exit", "()V");
        EXPECT_TRUE(JniHelper::callStaticBooleanMethod("com/wrenlib/host/Host", "exitRequested", "()Z"));
    }
}

// The handle comes back as a plain number in the click report: 0x1000 is reported as 4096. The
// third button title is null, so the alert has two buttons. The caller owns the returned reference
// and releases it with deleteGlobalRef.
jobject createAlert(int64_t handle) {
    return JniHelper::callStaticObjectMethod(
        "com/wrenlib/wrAlertViewHelper", "createAlertView",
        "(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)Ljava/lang/Object;",
        handle, "Quit?", "Really?", "No", "Yes", nullptr, 0, 0);
}

// Show, hide and remove share one signature, so the method name is all that differs between them.
void alertCall(const char* method, jobject alert) {
    JniHelper::callStaticVoidMethod("com/wrenlib/wrAlertViewHelper", method, "(Ljava/lang/Object;)V", alert);
}

// True means that an alert was there to take the press. It says nothing about the button: an index
// without a button also gives true, yet no click is reported.
bool press(int index) { return JniHelper::callStaticBooleanMethod("com/wrenlib/host/Host", "pressAlertButton", "(I)Z", index); }

TEST_F(DesktopStandInsTest, ScriptedAlertsAreFreshHandlesAndAPressReachesTheOneShownLast) {
    start("", "scripted");
    jobject first = createAlert(0x1000);
    jobject second = createAlert(0x2000);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // References to one Java object may differ as pointers, so identity has to be asked of the
    // JVM.
    EXPECT_FALSE(env->IsSameObject(first, second));
    EXPECT_FALSE(press(0)); // nothing shown yet
    alertCall("showAlertView", first);
    alertCall("showAlertView", second);
    // Both alerts are up and the press goes to the second, which was shown last: 0x2000 is the
    // 8192 in the first report.
    EXPECT_TRUE(press(1));
    frames(1);
    alertCall("removeAlertView", second);
    // With the second alert removed, the first is the one shown last again and takes the press as
    // 4096.
    EXPECT_TRUE(press(0));
    alertCall("hideAlertView", first); // a press queued before the alert is hidden still arrives, as a tap would
    EXPECT_FALSE(press(0));
    frames(1);
    alertCall("showAlertView", first);
    EXPECT_TRUE(press(2));
    alertCall("removeAlertView", first); // removed before the queue ran: the press is dropped
    frames(1);
    // Three presses were taken but only two are reported: the press of button 2 was dropped with
    // its alert.
    EXPECT_EQ(reports(), (Lines{"wrAlertViewHelper.onButtonClicked(8192, 1)", "wrAlertViewHelper.onButtonClicked(4096, 0)"}));
    // A global reference keeps its Java object alive until it is deleted, even after the alert has
    // been removed.
    JniHelper::deleteGlobalRef(first);
    JniHelper::deleteGlobalRef(second);
}

TEST_F(DesktopStandInsTest, WithoutADisplayADesktopAlertIsALineAndOnlyAScriptedPressAnswersIt) {
    start(R"("journal":")" + (dir / "journal.jsonl").string() + "\"");
    jobject alert = createAlert(0x3000);
    ASSERT_NE(alert, nullptr);
    alertCall("showAlertView", alert);
    // The line lists two buttons only, because createAlert() passes null for the third title.
    EXPECT_EQ(notices(), Lines{"alert: Quit?: Really? [No] [Yes] [no display]"});
    frames(5);
    EXPECT_TRUE(reports().empty()); // nothing is pressed on the user's behalf
    EXPECT_TRUE(press(2));          // no such button: ignored
    EXPECT_TRUE(press(1));
    frames(1);
    // Of the two presses only the one on an existing button arrives; 12288 is the handle 0x3000.
    EXPECT_EQ(reports(), Lines{"wrAlertViewHelper.onButtonClicked(12288, 1)"});
    alertCall("removeAlertView", alert);
    EXPECT_FALSE(press(0));
    JniHelper::deleteGlobalRef(alert);
    const Lines journal = splitLines(readFile(dir / "journal.jsonl"));
    // The three entries are create, show and remove. The presses are made on the host class and
    // leave no entry, though there were three of them. The alert is written under a name, alert#1,
    // which links its creation to the later calls.
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_NE(journal[0].find(R"("answer":"alert#1")"), std::string::npos) << journal[0];
    EXPECT_NE(journal[1].find(R"("method":"showAlertView","signature":"(Ljava/lang/Object;)V","args":["alert#1"])"), std::string::npos)
        << journal[1];
}

// Answers are looked up by "Class.method" and take precedence over what the backend or an option
// would say. A list is used up one value per call and its last value then stays: [true,false]
// answers true, false, false.
TEST_F(DesktopStandInsTest, AnswersAndAnswerEventsOverrideEitherBackend) {
    for (const char* kind : {"desktop", "scripted"}) {
        SCOPED_TRACE(kind);
        start(R"("network":"online","answers":{"KrLocalization.getCurrentLanguage":"ru","wrAudioPlayer.isActive":[true,false]})", kind);
        const auto language = [] {
            engine::String* s = JniHelper::callStaticStringMethod("com/kerrow/KrLocalization", "getCurrentLanguage", "()Ljava/lang/String;");
            return s != nullptr ? s->getString() : std::string("null");
        };
        const auto active = [] { return JniHelper::callStaticBooleanMethod("com/wrenlib/wrAudioPlayer", "isActive", "()Z"); };
        const auto online = [] { return JniHelper::callStaticBooleanMethod("com/wrenlib/wrNetworkStatus", "getInternetConnected", "()Z"); };
        EXPECT_EQ(language(), "ru");
        EXPECT_TRUE(active());
        EXPECT_FALSE(active());
        EXPECT_FALSE(active());
        EXPECT_TRUE(online());
        // An answer set while the host runs also beats the "network" option: online() was true
        // just before and now follows the new list, false and then true.
        JniHelper::callStaticVoidMethod("com/wrenlib/host/Host", "answer", "(Ljava/lang/String;Ljava/lang/String;)V",
                                        "wrNetworkStatus.getInternetConnected", "[false, true]");
        EXPECT_FALSE(online());
        EXPECT_TRUE(online());
        // A misspelt key is refused (the Java exception is cleared by the call) and changes nothing.
        JniHelper::callStaticVoidMethod("com/wrenlib/host/Host", "answer", "(Ljava/lang/String;Ljava/lang/String;)V",
                                        "wrNetworkStatus.getInternetConected", "false");
        EXPECT_TRUE(online());
        if (std::string(kind) == "scripted") {
            // A service the scripted backend lacks answers the neutral value, until an answer is set.
            const auto share = [] {
                return JniHelper::callStaticBooleanMethod("com/wrenlib/wrFacebook", "share", "(Ljava/lang/String;)Z", "{}");
            };
            EXPECT_FALSE(share());
            JniHelper::callStaticVoidMethod("com/wrenlib/host/Host", "answer", "(Ljava/lang/String;Ljava/lang/String;)V",
                                            "wrFacebook.share", "true");
            EXPECT_TRUE(share());
        }
    }
    // Uses startHost() directly, because start() asserts success and here the fault text itself is
    // the result wanted.
    EXPECT_NE(startHost(R"({"answers":{"wrUrl.open":null}})").find("unknown answer key \"wrUrl.open\""), std::string::npos);
}

TEST_F(DesktopStandInsTest, NativeEventsReachTheEntriesThroughTheQueue) {
    start("", "scripted");
    // The arguments are the text of a JSON array, and empty text means none. A refused row holds a
    // fragment of the expected fault, not the whole message.
    const struct {
        const char* cls;
        const char* method;
        const char* args;
        const char* fault; // empty: queued
    } cases[] = {
        {"wrKiipKit", "native_onModalShow", "", ""},
        {"wrLeadBolt", "native_onAdCached", R"(["111111111"])", ""},
        {"wrChartboost", "native_shouldDisplayInterstitial", "[null]", ""},
        {"wrAlertViewHelper", "onButtonClicked", "[4096, 2]", ""},
        {"wrFacebook", "native_onFacebookShareFailed", R"(["error_code_publishing_failed"])", ""},
        {"wrKiipKit", "native_onModalShoww", "", "no native wrKiipKit.native_onModalShoww"},
        {"wrLeadBolt", "native_onAdCached", "[]", "no native wrLeadBolt.native_onAdCached with 0 arguments"},
        {"wrLeadBolt", "native_onAdCached", "[111]", "argument 0 of wrLeadBolt.native_onAdCached must be a String"},
        {"wrAlertViewHelper", "onButtonClicked", R"([4096, "2"])", "must be a int"},
        {"wrUrl", "openUrl", R"(["https://example.com"])", "no native wrUrl.openUrl"},
        {"java.lang.Runtime", "exit", "[0]", "no host class"},
        {"wrKiip", "native_onModalShow", "", "no host class \"wrKiip\""},
        {"wrKiipKit", "native_onModalShow", "{}", "not a JSON array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + "." + c.method + c.args);
        engine::String* fault = JniHelper::callStaticStringMethod(
            kHooks, "postNative", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", c.cls, c.method, c.args);
        if (*c.fault == '\0') {
            // The streamed text is evaluated only when the expectation fails, that is when fault
            // is not null, so the null pointer is never dereferenced.
            EXPECT_EQ(fault, nullptr) << fault->getString();
        } else {
            ASSERT_NE(fault, nullptr);
            EXPECT_NE(fault->getString().find(c.fault), std::string::npos) << fault->getString();
        }
    }
    // The five accepted events wait in the queue until a frame drains it, then arrive in the order
    // they were posted. The eight refused ones must leave nothing behind.
    EXPECT_TRUE(reports().empty());
    frames(1);
    EXPECT_EQ(reports(), (Lines{"wrKiipKit.native_onModalShow", "wrLeadBolt.native_onAdCached(111111111)",
                                "wrChartboost.native_shouldDisplayInterstitial(null)", "wrAlertViewHelper.onButtonClicked(4096, 2)",
                                "wrFacebook.native_onFacebookShareFailed(error_code_publishing_failed)"}));
}

TEST_F(DesktopStandInsTest, TheLaunchersJournalFileHoldsEveryCallWithoutSecrets) {
    const std::filesystem::path journal = dir / "journal.jsonl";
    for (const char* kind : {"desktop", "scripted"}) {
        SCOPED_TRACE(kind);
        // Both rounds use the same file and each expects exactly two lines, so a start has to
        // begin the journal anew instead of appending to it.
        start(R"("lang":"de","journal":")" + journal.string() + "\"", kind);
        setTime(0.25, kClock);
        // The two values passed here must not reach the file: the entry below holds the names
        // KrKiipAppKey and KrKiipAppSecret in their place.
        JniHelper::callStaticVoidMethod("com/wrenlib/wrKiipKit", "init", "(Ljava/lang/String;Ljava/lang/String;)V",
                                        "0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210");
        JniHelper::callStaticStringMethod("com/kerrow/KrLocalization", "getCurrentLanguage", "()Ljava/lang/String;");
        // The file is read while the host is still running, so each call has to be written out by
        // the time it returns. A void call is recorded with the answer null.
        EXPECT_EQ(splitLines(readFile(journal)),
                  (Lines{R"({"t":0.25,"class":"wrKiipKit","method":"init","signature":"(Ljava/lang/String;Ljava/lang/String;)V","args":["KrKiipAppKey","KrKiipAppSecret"],"answer":null})",
                         R"({"t":0.25,"class":"KrLocalization","method":"getCurrentLanguage","signature":"()Ljava/lang/String;","args":[],"answer":"de"})"}));
    }
}

} // namespace
