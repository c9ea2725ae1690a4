/*
 * Runs the rating prompt from its configuration to the stored choice. KrRateUs supplies version,
 * clock, network state, storage and the alert, while the wrRateUs singleton counts uses and events
 * and decides when to ask. The state is one JSON dictionary of decimal strings in the user
 * defaults under "rate_us". A test has to call init with a configuration first; then launches and
 * events are reported, and a press on an alert button is sent back from the scripted host.
 */
#include "app/Natives.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"
#include "game/services/KrBuildSettings.h"
#include "game/services/KrRateUs.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/services/wrRateUs.h"
#include "kit/services/wrRateUsDelegate.h"
#include "kit/services/wrRateUsImpl.h"
#include "kit/ui/wrUIBuilder.h"
#include "tests/game/OwnWritableDirectory.h"
#include "tests/game/services/ServicesTestSupport.h"
#include "tests/kit/services/ServiceJournal.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/TestPackage.h"

#include <cstdlib>
#include <filesystem>

using kerrow::KrRateUs;
using wrenlib::wrRateUs;

namespace {

// Writes both callbacks into one text, so their order and number are checked in a single
// comparison.
class ClosingDelegate : public wrenlib::wrRateUsDelegate {
public:
    void onRatingAlertOpened() override { log += "opened "; }
    void onRatingAlertClosed() override { log += "closed "; }
    std::string log;
};

// A running scene, the UI builder and localisation of the service fixtures, user defaults in a
// fresh directory, the game clock set, and the rate-us configuration written by each test.
class KrRateUsTest : public GLTestFixture {
protected:
    void SetUp() override {
        ASSERT_NE(lbtest::jvm(), nullptr);
        GLTestFixture::SetUp();
        // A failed assertion in the base SetUp only leaves that function, so it has to be asked
        // for here before the setup goes on without a scene.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(kerrow::registerNatives(lbtest::jvm()));
        m_dir = gametest::useOwnWritableDirectory();
        engine::FileUtils::getInstance()->addSearchPath(servicestest::fixture(""), true);
        // The desktop host lists the template files; the scripted one answers everything after.
        lbtest::host::useDesktop();
        ASSERT_TRUE(wrenlib::wrUIBuilder::sharedUIBuilder()->init(servicestest::fixture("ui_config.json").c_str()));
        lbtest::host::reset();
        servicestest::loadLocalization();
        // A fixed time makes the stored times exact values that can be compared.
        engine::Clock::set(1700000000.0);
        lbtest::host::answerString("KrAppVersion", "appVersion", "1.0");
        lbtest::host::answerBoolean("wrNetworkStatus", "getInternetConnected", true);
        lbtest::host::answerString("wrAlertViewHelper", "createAlertView", "alert");
        step();  // the scene starts running
    }
    void TearDown() override {
        // The delegate, the clock, the builder, the user defaults and the writable path are
        // global, so each is put back before another test runs.
        wrRateUs::getInstance()->setDelegate(nullptr);
        engine::Clock::useSystemTime();
        wrenlib::wrUIBuilder::sharedUIBuilder()->purge();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath("");
        GLTestFixture::TearDown();
    }

    // std::to_string writes the floats as plain decimals, 1.9 as 1.900000, which are valid JSON
    // numbers. The file name is the same each time, so a new call replaces the configuration
    // before.
    std::string config(float days, float uses, float events, float remind) {
        return m_package.write("rate_us.json", "{\"days_until_prompt\": " + std::to_string(days) +
                                                   ", \"uses_until_prompt\": " + std::to_string(uses) +
                                                   ", \"significant_events_until_prompt\": " + std::to_string(events) +
                                                   ", \"days_before_reminding\": " + std::to_string(remind) + "}");
    }
    // The stored state as the next start would read it.
    static engine::Dictionary* stored() {
        // Reads the saved text and not the values KrRateUs holds in memory, so a change that was
        // never written is noticed. The result is null when the text is not a dictionary.
        const std::string text = engine::UserDefault::getInstance()->getStringForKey("rate_us");
        return engine::objectCast<engine::Dictionary>(
            wrenlib::wrKeyedArchiver::unarchiveObjectWithData(nullptr, engine::String::create(text)));
    }
    static std::string storedText(const char* key) {
        engine::Dictionary* values = stored();
        auto* text = values != nullptr ? engine::objectCast<engine::String>(values->objectForKey(key)) : nullptr;
        return text != nullptr ? text->getString() : "<none>";
    }

    std::string m_dir;
    kittest::TestPackage m_package;
};

} // namespace

TEST_F(KrRateUsTest, ConfigurationValues) {
    // The two counts lose their fraction, 3.7 becoming 3 and 2.2 becoming 2, while the day values
    // keep theirs, so half a day is a possible delay.
    ASSERT_TRUE(KrRateUs::getInstance()->init(config(1.9f, 3.7f, 2.2f, 0.5f).c_str()));
    KrRateUs* rateUs = KrRateUs::getInstance();
    EXPECT_FLOAT_EQ(rateUs->getDaysUntilPrompt(), 1.9f);
    EXPECT_EQ(rateUs->getUsesUntilPrompt(), 3);
    EXPECT_EQ(rateUs->getSignificantEventsUntilPrompt(), 2);
    EXPECT_FLOAT_EQ(rateUs->getDaysBeforeReminding(), 0.5f);
    EXPECT_STREQ(rateUs->getAppVersion(), "1.0");
    EXPECT_EQ(rateUs->getTimeSinceEpoch(), 1700000000);
    EXPECT_TRUE(rateUs->isNetworkAvailable());
}

TEST_F(KrRateUsTest, StoredState) {
    struct Case {
        const char* name;
        const char* before;  // the "rate_us" text at start, null for none
        const char* key;
        long long value;  // read back after init
    };
    // Values are stored as strings, so a bare JSON number 5 reads as 0. The time 4102444800 is
    // above 2147483647, the largest signed 32-bit value, and has to come back whole.
    const Case cases[] = {
        {"nothing stored", nullptr, "wrRateUsUseCount", 0},
        {"not JSON", "{{{", "wrRateUsUseCount", 0},
        {"not a dictionary", "[\"1\"]", "wrRateUsUseCount", 0},
        {"a stored count", R"({"wrRateUsUseCount": "5"})", "wrRateUsUseCount", 5},
        {"past 32 bits", R"({"wrRateUsFirstUseTime": "4102444800"})", "wrRateUsFirstUseTime", 4102444800LL},
        {"a number is no text", R"({"wrRateUsUseCount": 5})", "wrRateUsUseCount", 0},
        {"text that is no number", R"({"wrRateUsUseCount": "many"})", "wrRateUsUseCount", 0},
    };
    for (const Case& c : cases) {
        engine::UserDefault::getInstance()->setStringForKey("rate_us", c.before != nullptr ? c.before : "");
        ASSERT_TRUE(KrRateUs::getInstance()->init(config(0, 0, 0, 0).c_str())) << c.name;
        EXPECT_EQ(KrRateUs::getInstance()->getIntForKey(c.key), c.value) << c.name;
        // What cannot be read is replaced by an empty dictionary at once.
        ASSERT_NE(stored(), nullptr) << c.name;
    }
}

TEST_F(KrRateUsTest, IntegersAreStoredAsDecimalText) {
    ASSERT_TRUE(KrRateUs::getInstance()->init(config(0, 0, 0, 0).c_str()));
    struct Case {
        long long value;
        const char* text;
    };
    // The last value is the largest long long. A double could not hold it exactly, which is what
    // storing decimal text avoids.
    const Case cases[] = {{0, "0"}, {-5, "-5"}, {4102444800LL, "4102444800"}, {9223372036854775807LL, "9223372036854775807"}};
    for (const Case& c : cases) {
        KrRateUs::getInstance()->setIntForKey(c.value, "k");
        EXPECT_EQ(storedText("k"), c.text);
        EXPECT_EQ(KrRateUs::getInstance()->getIntForKey("k"), c.value);
    }
    // An absent key gives an empty string and not null, so callers can use the result directly.
    EXPECT_STREQ(KrRateUs::getInstance()->getStringForKey("absent"), "");
}

TEST_F(KrRateUsTest, PromptAndItsButtons) {
    struct Case {
        int button;
        const char* key;        // the stored choice
        const char* value;
        bool storeOpened;
    };
    // The numbers follow the order of the titles in the alert: 0 is "No, thanks", 1 is "Later" and
    // 2 is "Rate it". Later stores the time of the press, the other two store a 1.
    const Case cases[] = {
        {0, "wrRateUsDeclinedToRate", "1", false},
        {1, "wrRateUsReminderRequestTime", "4102444800", false},
        {2, "wrRateUsRatedCurrentVersion", "1", true},
        {3, nullptr, nullptr, false},  // no such button: closes, changes nothing
    };
    for (const Case& c : cases) {
        engine::UserDefault::getInstance()->setStringForKey("rate_us", "");
        ASSERT_TRUE(KrRateUs::getInstance()->init(config(0, 0, 0, 1).c_str()));
        // Set before the launch is reported, so the launch stores this time as the first use.
        engine::Clock::set(4102444800.0);  // after 2038
        ClosingDelegate delegate;
        wrRateUs::getInstance()->setDelegate(&delegate);
        lbtest::host::clearJournal();
        // The launch passes false and only records the use. The event passes true, and with the
        // thresholds for days, uses and events all at 0 it brings up the prompt at once.
        EXPECT_FALSE(wrRateUs::getInstance()->appLaunched(false));
        ASSERT_TRUE(wrRateUs::getInstance()->userDidSignificantEvent(true)) << c.button;
        EXPECT_EQ(storedText("wrRateUsFirstUseTime"), "4102444800");
        // The handle ties the Java alert to its native side. It appears as the first argument in
        // the journal line below and is needed to press a button.
        const long long handle = lbtest::host::lastAlertHandle();
        ASSERT_NE(handle, 0);
        EXPECT_EQ(servicejournal::calls({"wrAlertViewHelper"}).front(),
                  "wrAlertViewHelper.createAlertView "
                  "(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)"
                  "Ljava/lang/Object;(" +
                      std::to_string(handle) +
                      "L, \"Rate Ladybug Brain\", \"Do you like the game?\", \"No, thanks\", \"Later\", \"Rate it\", 0, 0)");
        // Counted while the alert is still in the scene, so its removal leaves exactly one child
        // fewer.
        const std::size_t children = m_scene->getChildrenCount();
        lbtest::host::clearJournal();
        lbtest::host::pressAlertButton(handle, c.button);
        EXPECT_EQ(m_scene->getChildrenCount(), children - 1) << "the alert is removed";
        const std::vector<std::string> urls = servicejournal::calls({"wrUrl"});
        if (c.storeOpened) {
            EXPECT_EQ(urls, (std::vector<std::string>{"wrUrl.openUrl (Ljava/lang/String;)V(\"" +
                                                      std::string(kerrow::KrMarketLink) + "\")"}));
        } else {
            EXPECT_TRUE(urls.empty());
        }
        for (const char* key : {"wrRateUsDeclinedToRate", "wrRateUsRatedCurrentVersion", "wrRateUsReminderRequestTime"}) {
            // Only the chosen key may change; the others still hold the "0" they got when the
            // first use was recorded.
            const bool chosen = c.key != nullptr && std::string(key) == c.key;
            EXPECT_EQ(storedText(key), chosen ? c.value : "0") << c.button << key;
        }
        // An unknown button removes the alert, but the delegate is not told that it closed.
        EXPECT_EQ(delegate.log, c.button <= 2 ? "opened closed " : "opened ") << c.button;
        // A second press for the removed alert reaches nothing.
        lbtest::host::pressAlertButton(handle, c.button);
        // The log is unchanged, so the old handle no longer leads to the removed alert.
        EXPECT_EQ(delegate.log, c.button <= 2 ? "opened closed " : "opened ") << c.button;
        wrRateUs::getInstance()->setDelegate(nullptr);
    }
}

TEST_F(KrRateUsTest, NoPromptOfflineOrWithoutAScene) {
    ASSERT_TRUE(KrRateUs::getInstance()->init(config(0, 0, 0, 0).c_str()));
    lbtest::host::answerBoolean("wrNetworkStatus", "getInternetConnected", false);
    wrRateUs::getInstance()->appLaunched(false);
    EXPECT_FALSE(wrRateUs::getInstance()->userDidSignificantEvent(true));
    EXPECT_EQ(lbtest::host::lastAlertHandle(), 0);
    // Being offline holds back the prompt but not the counting: the event is stored all the same.
    EXPECT_EQ(storedText("wrRateUsSignificantEventCount"), "1");
    engine::Director::getInstance()->reset();  // nothing runs
    // Called directly, past the conditions that wrRateUs checks, so the refusal here comes from
    // the missing scene.
    EXPECT_FALSE(KrRateUs::getInstance()->showPrompt(static_cast<wrenlib::wrRateUsImpl*>(wrRateUs::getInstance())));
}

TEST_F(KrRateUsTest, ANewVersionResetsEverything) {
    ASSERT_TRUE(KrRateUs::getInstance()->init(config(0, 0, 0, 0).c_str()));
    wrRateUs::getInstance()->appLaunched(false);
    // With all thresholds at 0 the event below would prompt, so the false result is due to this
    // stored refusal.
    KrRateUs::getInstance()->setIntForKey(1, "wrRateUsDeclinedToRate");
    EXPECT_FALSE(wrRateUs::getInstance()->userDidSignificantEvent(true));
    lbtest::host::answerString("KrAppVersion", "appVersion", "1.1");
    engine::Clock::set(1800000000.0);
    // The version is compared when the game returns to the foreground, so the new one is noticed
    // without a restart.
    wrRateUs::getInstance()->appEnteredForeground(false);
    EXPECT_EQ(storedText("wrRateUsAppVersion"), "1.1");
    EXPECT_EQ(storedText("wrRateUsFirstUseTime"), "1800000000");
    // The counts start again at 0, and this return to the foreground is already the first use of
    // the new version.
    EXPECT_EQ(storedText("wrRateUsUseCount"), "1");
    EXPECT_EQ(storedText("wrRateUsSignificantEventCount"), "0");
    // The refusal belonged to the old version and is forgotten, so the player can be asked again.
    EXPECT_EQ(storedText("wrRateUsDeclinedToRate"), "0");
}
