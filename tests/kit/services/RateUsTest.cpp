/*
 * Tests when the rating prompt appears and what its buttons store, without a Java host or a real
 * clock. A fake handler supplies thresholds, time, version and network, and keeps the persistent
 * state in a map. The logic reads and writes through that handler and passes itself as the
 * prompt's listener, through which button presses come back. Most decisions are written as short
 * step scripts run against a new logic object, while the remaining tests drive the object directly
 * to look at stored values, delegate calls and failures.
 */
#include "kit/services/wrPromptListener.h"
#include "kit/services/wrRateUsDelegate.h"
#include "kit/services/wrRateUsHandler.h"
#include "kit/services/wrRateUsImpl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace wrenlib;

namespace {

// The outside world of the rating logic: settable thresholds, clock, version and network; the
// stored state in a map, in the same decimal text form as the game keeps it.
class FakeHandler : public wrRateUsHandler {
public:
    float getDaysUntilPrompt() override { return daysUntilPrompt; }
    int getUsesUntilPrompt() override { return usesUntilPrompt; }
    int getSignificantEventsUntilPrompt() override { return eventsUntilPrompt; }
    float getDaysBeforeReminding() override { return daysBeforeReminding; }
    const char* getAppVersion() override { return version.c_str(); }
    std::int64_t getTimeSinceEpoch() override { return now; }
    bool isNetworkAvailable() override { return online; }
    // The attempt is counted before the answer is given, so a test can tell a prompt that failed
    // to show from one that was never tried. The listener is kept so that a script can press the
    // buttons later.
    bool showPrompt(wrPromptListener* l) override {
        ++prompts;
        listener = l;
        return promptShows;
    }
    bool openStore() override {
        ++storeOpened;
        return storeOpens;
    }
    void setIntForKey(std::int64_t value, const char* key) override { values[key] = std::to_string(value); }
    // A missing key and an empty text both read as 0. Parsing goes straight to 64 bits, so
    // "4102444800" comes back whole.
    std::int64_t getIntForKey(const char* key) override {
        const auto found = values.find(key);
        return found == values.end() || found->second.empty() ? 0 : std::strtoll(found->second.c_str(), nullptr, 10);
    }
    void setStringForKey(const char* value, const char* key) override { values[key] = value; }
    // The returned pointer refers to text inside the map, so it is good only until that key is
    // written again.
    const char* getStringForKey(const char* key) override {
        const auto found = values.find(key);
        return found == values.end() ? "" : found->second.c_str();
    }

    float daysUntilPrompt = 0;
    int usesUntilPrompt = 0;
    int eventsUntilPrompt = 0;
    float daysBeforeReminding = 0;
    std::string version = "1.0";
    // The clock stands still unless a test moves it, which lets stored times be compared exactly.
    std::int64_t now = 1700000000;
    bool online = true;
    bool promptShows = true;
    bool storeOpens = true;
    int prompts = 0;
    int storeOpened = 0;
    wrPromptListener* listener = nullptr;
    std::map<std::string, std::string> values;
};

class RecordingDelegate : public wrRateUsDelegate {
public:
    void onRatingAlertOpened() override { log += "opened "; }
    void onRatingAlertClosed() override { log += "closed "; }
    // Each event appends its word and a space, so one string comparison checks both order and
    // number of calls.
    std::string log;
};

// Runs a script of space-separated steps against a fresh logic and returns what the prompts did:
// "use" counts a use, "event" a significant event that may prompt (adds "P" to the outcome when
// it prompted, "-" when not), "wait:<seconds>", "version:<text>", "offline"/"online", and the
// buttons "rate", "remind", "decline" of the prompt that was shown last.
std::string run(FakeHandler& handler, const std::string& script) {
    // The logic lives only as long as this call, while the stored state stays in the handler. The
    // handler's listener points at this object, so buttons must be pressed within the script.
    wrRateUsImpl rateUs;
    EXPECT_TRUE(rateUs.init(&handler));
    std::string outcome;
    std::istringstream steps(script);
    for (std::string step; steps >> step;) {
        if (step == "use") {
            // A use is counted with prompting switched off, so it must return false and adds
            // nothing to the outcome.
            EXPECT_FALSE(rateUs.appEnteredForeground(false));
        } else if (step == "event") {
            outcome += rateUs.userDidSignificantEvent(true) ? "P" : "-";
        } else if (step.rfind("wait:", 0) == 0) {
            // The offset 5 skips "wait:", as 8 skips "version:" below. Steps are split at
            // whitespace, so a version can't contain a space, but "version:" alone gives an empty
            // one.
            handler.now += std::strtoll(step.c_str() + 5, nullptr, 10);
        } else if (step.rfind("version:", 0) == 0) {
            handler.version = step.substr(8);
        } else if (step == "offline" || step == "online") {
            handler.online = step == "online";
        } else if (step == "rate" || step == "remind" || step == "decline") {
            EXPECT_NE(handler.listener, nullptr) << step;
            // A button pressed before any prompt fails the test and is skipped, so the null
            // listener is not called.
            if (handler.listener == nullptr) continue;
            if (step == "rate") handler.listener->onRateUsClicked();
            if (step == "remind") handler.listener->onRemindMeClicked();
            if (step == "decline") handler.listener->onCancelClicked();
        } else {
            ADD_FAILURE() << "unknown step " << step;
        }
    }
    return outcome;
}

} // namespace

TEST(RateUs, DecisionTable) {
    struct Case {
        const char* name;
        float daysUntil;
        int uses;
        int events;
        float daysBefore;
        const char* script;
        const char* expected;
    };
    // Counts must go past their threshold, while times need only reach it. With a use threshold of
    // 3, the event after three uses gives "-" and the one after a fourth gives "P". With 1.9 days,
    // cut to 86400 seconds, the event at 86399 gives "-" and the one at 86400 gives "P". A use
    // threshold of 0 still needs one counted use.
    const Case cases[] = {
        // The first use resets the state with the first-use time now; use and event are both
        // counted before the test.
        {"first run prompts at once", 0, 0, 0, 0, "use event", "P"},
        {"without a counted use no event prompts", 0, 0, 0, 0, "event event", "--"},
        {"uses must exceed the threshold", 0, 3, 0, 0, "use use use event use event", "-P"},
        {"events must exceed the threshold", 0, 0, 2, 0, "use event event event", "--P"},
        {"whole days only: 1.9 waits one day", 1.9f, 0, 0, 0, "use event wait:86399 event wait:1 event", "--P"},
        {"days are truncated toward zero", 0.99f, 0, 0, 0, "use event", "P"},
        {"remind later waits whole days and another event", 0, 0, 0, 2.5f,
         "use event remind event wait:172799 event wait:1 event", "P--P"},
        {"decline never prompts again", 0, 0, 0, 0, "use event decline wait:999999999 use event", "P-"},
        {"rate never prompts again", 0, 0, 0, 0, "use event rate wait:999999999 use event", "P-"},
        {"a new version resets a decline", 0, 0, 0, 0, "use event decline event version:1.1 use event", "P-P"},
        {"a new version resets the counts", 0, 1, 0, 0, "use use event version:2.0 use event use event", "P-P"},
        {"offline: counted, not prompted", 0, 0, 0, 0, "use offline event online event", "-P"},
        // A host that names no version still counts: the empty version is kept like any other.
        {"no version text", 0, 2, 0, 0, "version: use use use event", "P"},
        // Times past 2038 stay exact in 64 bits.
        {"past the 32-bit epoch", 1, 0, 0, 0, "wait:900000000 use event wait:86400 event", "-P"},
    };
    for (const Case& c : cases) {
        // Stored state lives in the handler, so a new one per case keeps an earlier decline or
        // count from leaking in.
        FakeHandler handler;
        handler.daysUntilPrompt = c.daysUntil;
        handler.usesUntilPrompt = c.uses;
        handler.eventsUntilPrompt = c.events;
        handler.daysBeforeReminding = c.daysBefore;
        EXPECT_EQ(run(handler, c.script), c.expected) << c.name;
    }
}

TEST(RateUs, ResetWritesEveryKeyAndCountsInDecimalText) {
    FakeHandler handler;
    handler.now = 4102444800;  // 2100-01-01, beyond 32 bits
    // With 100 uses required, two uses and one event can't prompt, so the map holds only what the
    // reset and the counters wrote.
    handler.usesUntilPrompt = 100;
    run(handler, "use use event");
    const std::map<std::string, std::string> expected = {
        {"wrRateUsAppVersion", "1.0"},          {"wrRateUsFirstUseTime", "4102444800"},
        {"wrRateUsUseCount", "2"},              {"wrRateUsSignificantEventCount", "1"},
        {"wrRateUsRatedCurrentVersion", "0"},   {"wrRateUsDeclinedToRate", "0"},
        {"wrRateUsReminderRequestTime", "0"},
    };
    // Comparing the whole map also catches an unexpected extra key.
    EXPECT_EQ(handler.values, expected);
}

TEST(RateUs, ButtonsStoreTheirChoiceAndTellTheDelegate) {
    struct Case {
        const char* button;
        const char* key;
        const char* value;
        int storeOpened;
    };
    const Case cases[] = {
        {"rate", "wrRateUsRatedCurrentVersion", "1", 1},
        {"decline", "wrRateUsDeclinedToRate", "1", 0},
        {"remind", "wrRateUsReminderRequestTime", "1700000000", 0},
    };
    for (const Case& c : cases) {
        FakeHandler handler;
        wrRateUsImpl rateUs;
        RecordingDelegate delegate;
        ASSERT_TRUE(rateUs.init(&handler));
        rateUs.setDelegate(&delegate);
        // This counts the first use, without which the event below could not prompt.
        rateUs.appLaunched(false);
        ASSERT_TRUE(rateUs.userDidSignificantEvent(true)) << c.button;
        // The prompt's listener is the logic itself, so calling the button methods on it directly
        // equals a press in the prompt.
        ASSERT_EQ(handler.listener, static_cast<wrPromptListener*>(&rateUs));
        if (std::string(c.button) == "rate") rateUs.onRateUsClicked();
        if (std::string(c.button) == "decline") rateUs.onCancelClicked();
        if (std::string(c.button) == "remind") rateUs.onRemindMeClicked();
        // For "remind" the stored value is the handler's current time, from which the wait is
        // measured.
        EXPECT_EQ(handler.values[c.key], c.value) << c.button;
        EXPECT_EQ(handler.storeOpened, c.storeOpened) << c.button;
        EXPECT_EQ(delegate.log, "opened closed ") << c.button;
        // The delegate is declared after the logic and so destroyed first; it is detached before
        // that happens.
        rateUs.setDelegate(nullptr);
    }
}

TEST(RateUs, FailedPromptOrStoreChangesNothing) {
    FakeHandler handler;
    wrRateUsImpl rateUs;
    RecordingDelegate delegate;
    EXPECT_FALSE(rateUs.init(nullptr));
    EXPECT_FALSE(rateUs.userDidSignificantEvent(true));  // no handler yet
    ASSERT_TRUE(rateUs.init(&handler));
    rateUs.setDelegate(&delegate);
    handler.promptShows = false;
    rateUs.appLaunched(false);
    EXPECT_FALSE(rateUs.userDidSignificantEvent(true));
    // The prompt was tried once but did not show, so the delegate must hear nothing, not even
    // "opened".
    EXPECT_EQ(handler.prompts, 1);
    EXPECT_EQ(delegate.log, "");
    handler.storeOpens = false;
    EXPECT_FALSE(rateUs.rateApp());
    // The "0" was written when the first use reset the state. A store that fails to open must not
    // mark the version as rated, or the user would not be asked again.
    EXPECT_EQ(handler.values["wrRateUsRatedCurrentVersion"], "0");
    rateUs.setDelegate(nullptr);
}

TEST(RateUs, WholeDaysInSeconds) {
    struct Case {
        float days;
        std::int64_t seconds;
    };
    // Fractions are cut toward zero: 1.9 becomes 1 day, and -1.5 becomes -1 day, where rounding
    // down would give -2. Huge values stop at 1000000 days, because converting an out-of-range
    // float to an integer is undefined in C++.
    const Case cases[] = {{0, 0}, {1.9f, 86400}, {-1.5f, -86400}, {30, 2592000}, {1e30f, 1000000LL * 86400}};
    for (const Case& c : cases) EXPECT_EQ(wrRateUsImpl::wholeDaysInSeconds(c.days), c.seconds) << c.days;
}

TEST(RateUs, DelegateThatGoesAwayIsUnset) {
    wrRateUs* rateUs = wrRateUs::getInstance();
    EXPECT_EQ(rateUs, wrRateUs::getInstance());
    auto delegate = std::make_unique<RecordingDelegate>();
    rateUs->setDelegate(delegate.get());
    // Only a raw pointer was handed over, so destroying the delegate has to clear it in the shared
    // instance, which lives on.
    delegate.reset();
    EXPECT_EQ(rateUs->getDelegate(), nullptr);
}
