// Whole games through the real launcher: headless, the scripted backend, a seed and a fixed step,
// taps on named targets ("button_play", "newest", "older", ...), host answers and native
// callbacks as events; what happened is read back from the state dumps, the journal, the audio
// log and the files of the writable directory.
#include "tests/host/launcher/LaunchSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

using namespace launchtest;

namespace {

// Game time between two taps of a script, for the slide between two screens and for the blink
// of a wrong tap, in seconds (with a margin of a few frames).
constexpr double kGap = 0.25;
constexpr double kSlide = 0.6;
constexpr double kBlinkAndSlide = 2.2;
// The menu is up once the splash's 5 s and the slide are over.
constexpr double kMenuTime = 6.0;

std::string seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", t);
    return text;
}

// Events one after another in game time: taps on targets, other events, and the steps of a game.
class Script {
public:
    explicit Script(double start = kMenuTime) : m_t(start) {}
    double now() const { return m_t; }
    Script& wait(double s) {
        m_t += s;
        return *this;
    }
    Script& tap(const std::string& target, double after = kGap, int index = 0) {
        std::string extra = cat({R"(, "target": ")", target, "\""});
        if (index != 0) extra.append(cat({R"(, "index": )", std::to_string(index)}));
        return event("tap", extra, after);
    }
    // Another event: `extra` holds its further members, e.g. R"(, "index": 1)".
    Script& event(const std::string& type, const std::string& extra = "", double after = kGap) {
        m_events.push_back(cat({R"({"t": )", seconds(m_t), R"(, "type": ")", type, "\"", extra, "}"}));
        m_t += after;
        return *this;
    }
    Script& answer(const std::string& key, const std::string& json) {
        return event("answer", cat({R"(, "key": ")", key, R"(", "value": )", json}), 0);
    }
    Script& native(const std::string& cls, const std::string& method, const std::string& args = "[]") {
        return event("native", cat({R"(, "class": ")", cls, R"(", "method": ")", method, R"(", "args": )", args}));
    }
    Script& startGame() { return tap("button_play", kSlide); }
    Script& rightMoves(int n) {
        for (int i = 0; i < n; ++i) tap("newest").tap("button_back");
        return *this;
    }
    // Ends at the result screen.
    Script& wrongMove() { return tap("older", kBlinkAndSlide); }
    Script& leaveResult() { return tap("button_back", kSlide); }
    const std::vector<std::string>& events() const { return m_events; }

private:
    double m_t;
    std::vector<std::string> m_events;
};

// The dump's tree line of the first node built under the name; empty when none.
std::string nodeLine(const std::string& dump, const std::string& name) {
    const std::string quoted = cat({" \"", name, "\" pt="});
    for (const std::string& l : lines(dump)) {
        if (l.find(quoted) != std::string::npos) return l;
    }
    return {};
}

// The dump's tree line of the first node of the class.
std::string classLine(const std::string& dump, const std::string& cls) {
    const std::string start = cat({cls, " \""});
    for (const std::string& l : lines(dump)) {
        const std::size_t text = l.find_first_not_of(' ');
        if (text != std::string::npos && l.compare(text, start.size(), start) == 0) return l;
    }
    return {};
}

// The line of the dot with the index.
std::string dotLine(const std::string& dump, int index) {
    const std::string key = cat({" index=", std::to_string(index), " "});
    for (const std::string& l : lines(dump)) {
        if (l.find("KrDotNode ") != std::string::npos && l.find(key) != std::string::npos) return l;
    }
    return {};
}

// A field of a tree line: `text` gives the quoted text, anything else the word after "key=".
std::string fieldOf(const std::string& line, const std::string& key) {
    const std::regex pattern(key == "text" ? std::string(R"re( text="([^"]*)")re") : cat({" ", key, R"(=([^ ]+))"}));
    std::smatch m;
    return std::regex_search(line, m, pattern) ? m[1].str() : cat({"<no ", key, ">"});
}

std::string field(const std::string& dump, const std::string& name, const std::string& key) {
    return fieldOf(nodeLine(dump, name), key);
}

// The running scene: the top of the dump's scene stack.
std::string top(const std::string& dump) {
    const std::string scenes = value(dump, "scenes");
    const std::size_t last = scenes.rfind(" > ");
    return last == std::string::npos ? scenes : scenes.substr(last + 3);
}

class GameFlowTest : public LaunchFixture {
protected:
    // A dump at the game time, read back with dump(name).
    void dumpAt(double t, const char* name) {
        m_options.push_back("--dump");
        m_options.push_back(cat({seconds(t), ":", (dir / name).string()}));
    }
    lbtest::ChildResult play(const Script& script, std::vector<std::string> options = {}) {
        options.insert(options.end(), m_options.begin(), m_options.end());
        m_options.clear();
        return launch(script.events(), options);
    }
    // A run ending a few seconds after the script's last event.
    lbtest::ChildResult playToTheEnd(const Script& script, std::vector<std::string> options = {}) {
        options.push_back("--frames");
        options.push_back(std::to_string(static_cast<long>(std::lround((script.now() + 0.5) * 60))));
        return play(script, options);
    }

    // Game times of the effect in the audio log.
    std::vector<double> effectTimes(const std::string& name) {
        std::vector<double> out;
        const std::regex pattern(cat({R"re(^\{"t":([-0-9.]+),"call":"effect","name":")re", name, "\""}));
        for (const std::string& l : audio()) {
            std::smatch m;
            if (std::regex_search(l, m, pattern)) out.push_back(std::stod(m[1]));
        }
        return out;
    }
    std::string writable(const char* file) { return readFile(dir / "writable" / file); }
    // A value of the user-defaults store, as its file writes it.
    std::string stored(const char* key) {
        std::smatch m;
        const std::string text = writable("UserDefault.json");
        return std::regex_search(text, m, std::regex(cat({"\"", key, R"re(":(true|false|-?[0-9.]+|"[^"]*"))re"})))
                   ? m[1].str()
                   : cat({"<no ", key, ">"});
    }
    // The results kept in statistics.dat, as written.
    std::string statistics() {
        std::string text = writable("statistics.dat");
        text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }), text.end());
        return text;
    }
    std::vector<std::string> calls(const std::vector<std::string>& names, double from = -1, double to = 1e9) {
        return only(journal(dir / "journal.jsonl"), names, from, to);
    }
    std::vector<std::string> analytics(double from = -1, double to = 1e9) {
        std::vector<std::string> events;
        for (const std::string& c : calls({"wrFlurry.logEvent"}, from, to)) {
            std::smatch m;
            if (std::regex_search(c, m, std::regex(R"re(^wrFlurry\.logEvent\("([^"]*)")re"))) events.push_back(m[1]);
        }
        return events;
    }

    // The rate-us counters of a player who has used this version for a month, often enough: the
    // next significant event prompts (when the network is there).
    void makeRateUsDue() {
        const std::string counters = cat({R"({"wrRateUsAppVersion":")", LB_PROJECT_VERSION,
                                          R"(","wrRateUsFirstUseTime":"1764547200","wrRateUsUseCount":"10",)",
                                          R"("wrRateUsSignificantEventCount":"10","wrRateUsRatedCurrentVersion":"0",)",
                                          R"("wrRateUsDeclinedToRate":"0","wrRateUsReminderRequestTime":"0"})"});
        std::string escaped;
        for (char ch : counters) {
            if (ch == '"') escaped += '\\';
            escaped += ch;
        }
        std::ofstream(dir / "writable" / "UserDefault.json") << cat({R"({"rate_us":")", escaped, "\"}"});
    }
    // Whether the stored rate-us state holds a "remind later" choice made during the run.
    bool remindedLater() {
        return writable("UserDefault.json").find(R"(wrRateUsReminderRequestTime\":\"17672)") != std::string::npos;
    }

    std::vector<std::string> m_options;
};

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

// The first game ever: its first ladybug sits on dot 52 below the hint (the arrow turned 30°,
// the cloud shown); every correct tap shows the count on the praise screen; the hint is gone
// after the first praise and never comes back.
TEST_F(GameFlowTest, TheFirstGameStartsOnTheTutorialDotAndCountsEveryCorrectTap) {
    Script s;
    s.startGame();
    dumpAt(s.now(), "first-move.txt");
    std::vector<double> praises;
    for (int i = 0; i < 3; ++i) {
        s.tap("newest");
        praises.push_back(s.now());
        s.tap("button_back");
    }
    dumpAt(s.now(), "fourth-move.txt");
    s.wrongMove().leaveResult().startGame();
    dumpAt(s.now(), "next-game.txt");
    for (std::size_t i = 0; i < praises.size(); ++i) dumpAt(praises[i], cat({"praise-", std::to_string(i + 1), ".txt"}).c_str());
    const lbtest::ChildResult r = playToTheEnd(s);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    const std::string first = dump("first-move.txt");
    ASSERT_EQ(top(first), "KrGameScene") << first;
    EXPECT_EQ(fieldOf(classLine(first, "KrGameField"), "newest"), "52");
    EXPECT_EQ(fieldOf(dotLine(first, 52), "state"), "new");
    EXPECT_EQ(field(first, "help_arrow", "rotation"), "30");
    EXPECT_EQ(field(first, "help_arrow", "visible"), "true");
    EXPECT_EQ(field(first, "help_cloud", "visible"), "true");

    for (std::size_t i = 0; i < praises.size(); ++i) {
        const std::string praise = dump(cat({"praise-", std::to_string(i + 1), ".txt"}).c_str());
        EXPECT_EQ(value(praise, "scenes"), "KrGameScene > KrMoveResultScene") << i;
        EXPECT_EQ(field(praise, "label_result", "text"), cat({std::to_string(i + 1), " / 100"}));
    }

    const std::string fourth = dump("fourth-move.txt");
    EXPECT_EQ(fieldOf(dotLine(fourth, 52), "state"), "old");
    EXPECT_EQ(field(fourth, "help_arrow", "visible"), "false");
    EXPECT_EQ(field(fourth, "help_cloud", "visible"), "false");
    const std::string next = dump("next-game.txt");
    ASSERT_EQ(top(next), "KrGameScene");
    EXPECT_EQ(field(next, "help_arrow", "visible"), "false");
    EXPECT_EQ(field(next, "help_cloud", "visible"), "false");
    EXPECT_EQ(fieldOf(dotLine(next, 52), "state"), "empty") << "a later game starts anywhere";
}

// A wrong tap makes the right ladybug blink for 1.5 s (the field locked), then the result screen
// shows the count, which the statistics file and the best result hold.
TEST_F(GameFlowTest, AWrongTapBlinksTheRightLadybugThenTheResultIsShownAndStored) {
    Script s;
    s.startGame().rightMoves(2);
    const double wrong = s.now();
    s.wrongMove();
    dumpAt(wrong + 0.5, "blinking.txt");
    dumpAt(s.now(), "result.txt");
    const lbtest::ChildResult r = playToTheEnd(s);
    ASSERT_EQ(r.status, 0) << r.err;

    const std::string blinking = dump("blinking.txt");
    EXPECT_EQ(top(blinking), "KrGameScene");
    EXPECT_EQ(fieldOf(classLine(blinking, "KrGameScene"), "locked"), "true") << "the scene's widgets are locked";
    int blinkingDots = 0;
    for (const std::string& l : lines(blinking)) {
        if (l.find("KrDotNode ") != std::string::npos && fieldOf(l, "state") == "blinking") ++blinkingDots;
    }
    EXPECT_EQ(blinkingDots, 1);

    // From the wrong tap's sound to the result screen's first sound: 90 frames.
    const std::vector<double> wrongAt = effectTimes("tap_wrong");
    const std::vector<double> resultAt = effectTimes("best_result");
    ASSERT_EQ(wrongAt.size(), 1u);
    ASSERT_EQ(resultAt.size(), 1u) << "the first result is a new best";
    EXPECT_NEAR((resultAt[0] - wrongAt[0]) * 60.0, 90.0, 1.01);

    const std::string result = dump("result.txt");
    EXPECT_EQ(value(result, "scenes"), "KrGameResultScene");
    EXPECT_EQ(field(result, "label_result", "text"), "2");
    EXPECT_EQ(statistics(), "[2]");
    EXPECT_EQ(stored("best_result"), "2");
}

// A result equal to the best so far gets neither the badge nor the sound; one above it gets both.
TEST_F(GameFlowTest, OnlyAResultAboveTheBestGetsTheBadgeAndTheSound) {
    struct Game {
        int right;
        bool newBest;
    };
    const Game games[] = {{1, true}, {1, false}, {2, true}};
    Script s;
    std::vector<double> shown;
    for (const Game& g : games) {
        s.startGame().rightMoves(g.right).wrongMove();
        shown.push_back(s.now());
        s.leaveResult();
    }
    for (std::size_t i = 0; i < shown.size(); ++i) dumpAt(shown[i], cat({"result-", std::to_string(i + 1), ".txt"}).c_str());
    const lbtest::ChildResult r = playToTheEnd(s);
    ASSERT_EQ(r.status, 0) << r.err;

    const std::vector<double> sounds = effectTimes("best_result");
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(cat({"game ", std::to_string(i + 1)}));
        const std::string result = dump(cat({"result-", std::to_string(i + 1), ".txt"}).c_str());
        ASSERT_EQ(top(result), "KrGameResultScene");
        EXPECT_EQ(field(result, "label_result", "text"), std::to_string(games[i].right));
        EXPECT_EQ(field(result, "sprite_best_result", "visible"), games[i].newBest ? "true" : "false");
        const double from = i == 0 ? 0.0 : shown[i - 1];
        const auto heard = std::count_if(sounds.begin(), sounds.end(), [&](double t) { return t > from && t <= shown[i]; });
        EXPECT_EQ(heard, games[i].newBest ? 1 : 0);
    }
    EXPECT_EQ(statistics(), "[1,1,2]");
    EXPECT_EQ(stored("best_result"), "2");
}

// The 100th correct tap ends the game at once: no blink, the result screen in the same frame.
TEST_F(GameFlowTest, TheHundredthCorrectTapEndsTheGameAtOnce) {
    const lbtest::ChildResult r = launch({}, {"--bot", "1:1", "--seed", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("game 1: 100\n", 0), 0u) << r.out;
    const std::vector<double> taps = [&] {
        std::vector<double> all;
        for (int i = 0; i < 6; ++i) {
            for (double t : effectTimes(cat({"tap_ladybug", std::to_string(i)}))) all.push_back(t);
        }
        std::sort(all.begin(), all.end());
        return all;
    }();
    ASSERT_EQ(taps.size(), 100u);
    EXPECT_TRUE(effectTimes("tap_wrong").empty());
    const std::vector<double> best = effectTimes("best_result");
    ASSERT_EQ(best.size(), 1u);
    EXPECT_NEAR(best[0], taps.back(), 1e-6) << "the result screen is made by the last tap";
    EXPECT_EQ(statistics(), "[100]");
    EXPECT_EQ(stored("best_result"), "100");
}

// The back key on every screen: splash, game, move result and statistics go to the menu, the
// result screen leaves as its back button does, the menu asks whether to quit.
TEST_F(GameFlowTest, TheBackKeyOnEveryScreen) {
    struct Step {
        const char* screen;
        const char* expected; // the running scene afterwards
    };
    Script s(1.0);
    std::vector<std::pair<double, Step>> checks;
    auto backThenCheck = [&](const Step& step) {
        s.event("back", "", kSlide);
        checks.emplace_back(s.now(), step);
    };
    backThenCheck({"splash", "KrMenuScene"});
    s.startGame();
    backThenCheck({"game", "KrMenuScene"});
    s.startGame().tap("newest");
    backThenCheck({"move result", "KrMenuScene"});
    s.startGame().rightMoves(1).wrongMove();
    backThenCheck({"game result", "KrMenuScene"});
    s.tap("button_stat", kSlide);
    backThenCheck({"statistics", "KrMenuScene"});
    const double quit = s.now();
    s.event("back", "", 0.5);
    for (const auto& [t, step] : checks) {
        dumpAt(t, cat({"after-", step.screen, ".txt"}).c_str());
        dumpAt(t - kSlide - 0.05, cat({"before-", step.screen, ".txt"}).c_str());
    }
    const lbtest::ChildResult r = playToTheEnd(s);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    const char* before[] = {"KrSplashScene", "KrGameScene", "KrMoveResultScene", "KrGameResultScene", "KrStatisticsScene"};
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const Step& step = checks[i].second;
        EXPECT_EQ(top(dump(cat({"before-", step.screen, ".txt"}).c_str())), before[i]) << step.screen;
        EXPECT_EQ(top(dump(cat({"after-", step.screen, ".txt"}).c_str())), step.expected) << step.screen;
    }
    // The game stays below the menu after the move result's back key.
    EXPECT_EQ(value(dump("after-move result.txt"), "scenes"), "KrGameScene > KrMenuScene");
    EXPECT_EQ(statistics(), "[1]") << "the game left by the back key is not counted";
    EXPECT_EQ(calls({"wrAlertViewHelper.createAlertView"}, 0, quit - 0.01).size(), 0u);
    EXPECT_EQ(calls({"wrAlertViewHelper.createAlertView"}, quit).size(), 1u) << "the quit question";
}

// The sound toggle on the menu and on the game screen switches the sound and its flag.
TEST_F(GameFlowTest, TheSoundTogglesOfTheMenuAndTheGame) {
    Script s;
    s.tap("toggle_button_sound");
    const double menuOff = s.now();
    s.tap("toggle_button_sound");
    const double menuOn = s.now();
    s.startGame().tap("toggle_button_sound");
    const double gameOff = s.now();
    s.tap("button_home", kSlide);
    const double home = s.now();
    dumpAt(menuOff, "menu-off.txt");
    dumpAt(menuOn, "menu-on.txt");
    dumpAt(gameOff, "game-off.txt");
    dumpAt(home, "home.txt");
    const lbtest::ChildResult r = playToTheEnd(s);
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(field(dump("menu-off.txt"), "toggle_button_sound", "state"), "0");
    EXPECT_EQ(field(dump("menu-on.txt"), "toggle_button_sound", "state"), "1");
    EXPECT_EQ(field(dump("game-off.txt"), "toggle_button_sound", "state"), "0");
    EXPECT_EQ(field(dump("home.txt"), "toggle_button_sound", "state"), "0") << "the menu shows the flag";
    EXPECT_EQ(stored("is_sound_on"), "false");

    // The music: stopped, started again, stopped in the game.
    std::vector<std::string> music;
    for (const std::string& l : audio()) {
        std::smatch m;
        if (std::regex_search(l, m, std::regex(R"re(^\{"t":([-0-9.]+),"call":"(music|stop)")re")) && std::stod(m[1]) > 1) {
            music.push_back(m[2]);
        }
    }
    EXPECT_EQ(music, (std::vector<std::string>{"stop", "music", "stop"})) << readFile(dir / "audio.jsonl");
    EXPECT_TRUE(contains(analytics(menuOn, gameOff), "sound_turned_off")) << "the game's toggle";
}

// Another player of the device found at a focus gain switches the game's sound off; the toggles
// show it, on the menu (the first focus) and on the game screen (a later one).
TEST_F(GameFlowTest, AnOutsidePlayerAtFocusGainSwitchesTheSoundOff) {
    Script s;
    const double menu = s.now() + 0.1;
    s.wait(0.2).startGame().answer("wrAudioPlayer.isActive", "false").tap("toggle_button_sound");
    const double on = s.now();
    s.answer("wrAudioPlayer.isActive", "true").event("focus-lost").event("focus-gained");
    const double off = s.now();
    dumpAt(menu, "menu.txt");
    dumpAt(on, "on.txt");
    dumpAt(off, "off.txt");
    const lbtest::ChildResult r = playToTheEnd(s, {"--audio-player-active"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(field(dump("menu.txt"), "toggle_button_sound", "state"), "0");
    EXPECT_EQ(field(dump("on.txt"), "toggle_button_sound", "state"), "1");
    EXPECT_EQ(top(dump("off.txt")), "KrGameScene");
    EXPECT_EQ(field(dump("off.txt"), "toggle_button_sound", "state"), "0");
    EXPECT_EQ(stored("is_sound_on"), "false");
}

namespace {

struct Share {
    const char* what;
    bool online;
    const char* callback; // the native callback of the host's share, or null
    const char* enabledAfter;
    bool completed;
};

class GameFlowShare : public GameFlowTest, public testing::WithParamInterface<Share> {};

} // namespace

// Sharing the result: the button waits while the share runs; a success keeps it disabled and is
// logged, a failure enables it again, no network shows the host's warning.
TEST_P(GameFlowShare, TheShareButtonFollowsTheShare) {
    const Share& c = GetParam();
    Script s(0);
    s.answer("wrFacebook.share", "true");
    s.wait(kMenuTime).startGame().rightMoves(1).wrongMove().tap("button_share");
    const double pressed = s.now();
    if (c.callback != nullptr) {
        s.native("wrFacebook", c.callback, std::string(c.callback).find("Failed") != std::string::npos ? R"(["cancelled"])" : "[]");
    }
    const double after = s.now();
    dumpAt(pressed - 0.1, "pressed.txt");
    dumpAt(after, "after.txt");
    const lbtest::ChildResult r = playToTheEnd(s, {c.online ? "--online" : "--offline"});
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(field(dump("pressed.txt"), "button_share", "enabled"), c.online ? "false" : "true");
    EXPECT_EQ(field(dump("after.txt"), "button_share", "enabled"), c.enabledAfter);
    EXPECT_EQ(top(dump("after.txt")), "KrGameResultScene");
    EXPECT_TRUE(contains(analytics(pressed - kGap, pressed), "fb_share_pressed"));
    EXPECT_EQ(contains(analytics(pressed), "fb_share_completed"), c.completed);
    EXPECT_EQ(calls({"wrFacebook.share"}).size(), c.online ? 1u : 0u);
    EXPECT_EQ(calls({"KrFacebook.displayMessage"}).size(), c.online ? 0u : 1u) << "the network warning";
}

INSTANTIATE_TEST_SUITE_P(Cases, GameFlowShare,
                         testing::Values(Share{"Succeeded", true, "native_onFacebookShareSucceeded", "false", true},
                                         Share{"Failed", true, "native_onFacebookShareFailed", "true", false},
                                         Share{"NoNetwork", false, nullptr, "true", false}),
                         [](const testing::TestParamInfo<Share>& info) { return std::string(info.param.what); });

namespace {

struct Leaving {
    const char* what;
    bool rateUsDue;
    const char* closing; // the event that closes the prompt or the ad
};

class GameFlowLeaving : public GameFlowTest, public testing::WithParamInterface<Leaving> {};

} // namespace

// Leaving the result screen with a rate-us prompt due or an interstitial cached: the screen stays,
// locked (the back key does nothing), until the prompt's button or the ad's closing; then the menu.
TEST_P(GameFlowLeaving, TheResultScreenWaitsForThePromptOrTheAd) {
    const Leaving& c = GetParam();
    if (c.rateUsDue) makeRateUsDue();
    Script s(0);
    if (!c.rateUsDue) s.answer("wrChartboost.hasCachedInterstitial", "true");
    s.wait(kMenuTime).startGame().rightMoves(1).wrongMove().tap("button_back").event("back");
    const double waiting = s.now();
    s.wait(1.0);
    const double stillWaiting = s.now();
    s.event(c.closing == std::string("alert-button") ? "alert-button" : "native",
            c.closing == std::string("alert-button") ? R"(, "index": 1)"
                                                     : R"(, "class": "wrChartboost", "method": "native_didCloseInterstitial", "args": [""])",
            kSlide);
    const double menu = s.now();
    dumpAt(waiting, "waiting.txt");
    dumpAt(stillWaiting - 0.1, "still.txt");
    dumpAt(menu, "menu.txt");
    const lbtest::ChildResult r = playToTheEnd(s, {c.rateUsDue ? "--online" : "--offline"});
    ASSERT_EQ(r.status, 0) << r.err;

    for (const char* name : {"waiting.txt", "still.txt"}) {
        const std::string d = dump(name);
        EXPECT_EQ(value(d, "scenes"), "KrGameResultScene") << name;
        EXPECT_EQ(fieldOf(classLine(d, "KrGameResultScene"), "locked"), "true") << name;
    }
    EXPECT_EQ(top(dump("menu.txt")), "KrMenuScene");
    EXPECT_EQ(calls({"wrAlertViewHelper.showAlertView"}).size(), c.rateUsDue ? 1u : 0u);
    EXPECT_EQ(calls({"wrChartboost.showInterstitial"}).size(), c.rateUsDue ? 0u : 1u);
    // "Remind later" keeps the time of the choice.
    if (c.rateUsDue) {
        EXPECT_TRUE(remindedLater());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameFlowLeaving,
                         testing::Values(Leaving{"RateUsPrompt", true, "alert-button"},
                                         Leaving{"Interstitial", false, "native"}),
                         [](const testing::TestParamInfo<Leaving>& info) { return std::string(info.param.what); });

// The bot plays its games with its own coin: three results and the summary, the same results in
// the statistics file, and the same output from the same command.
TEST_F(GameFlowTest, TheBotPlaysTheSameGamesForTheSameSeed) {
    std::vector<std::string> outputs;
    for (int run = 0; run < 2; ++run) {
        fs::remove_all(dir / "writable");
        fs::create_directories(dir / "writable");
        const lbtest::ChildResult r = launch({}, {"--bot", "3:0.5", "--seed", "7", "--stats", (dir / "stats.jsonl").string()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        outputs.push_back(r.out);
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    const std::vector<std::string> out = lines(outputs[0]);
    ASSERT_EQ(out.size(), 4u) << outputs[0];
    std::string results = "[";
    int best = 0;
    for (int i = 0; i < 3; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(out[static_cast<std::size_t>(i)], m, std::regex(R"(game ([0-9]+): ([0-9]+))")))
            << out[static_cast<std::size_t>(i)];
        EXPECT_EQ(m[1].str(), std::to_string(i + 1));
        results.append(i > 0 ? "," : "").append(m[2].str());
        best = std::max(best, std::stoi(m[2].str()));
    }
    results.append("]");
    EXPECT_EQ(statistics(), results);
    EXPECT_TRUE(std::regex_match(out[3], std::regex(R"(bot: 3 games, mean [0-9]+\.[0-9]{2}, best [0-9]+, worst [0-9]+, skill 0\.5, seed 7)")))
        << out[3];
    EXPECT_NE(out[3].find(cat({", best ", std::to_string(best), ","})), std::string::npos) << out[3];
    // A statistics line back at the menu after each game.
    int gameLines = 0;
    for (const std::string& l : lines(readFile(dir / "stats.jsonl"))) gameLines += l.find(R"("event":"game")") != std::string::npos ? 1 : 0;
    EXPECT_EQ(gameLines, 3);
}

// The bot answers the rate-us prompt with "remind later" and plays on.
TEST_F(GameFlowTest, TheBotPutsTheRateUsPromptOffAndPlaysOn) {
    makeRateUsDue();
    const lbtest::ChildResult r = launch({}, {"--bot", "2:0.5", "--online"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out).size(), 3u) << r.out;
    EXPECT_EQ(calls({"wrAlertViewHelper.showAlertView"}).size(), 1u) << "once: then the reminder waits for days";
    EXPECT_TRUE(remindedLater());
}
