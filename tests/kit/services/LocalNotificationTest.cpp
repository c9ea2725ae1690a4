/*
 * Runs local notifications against the scripted Java host and compares the bridge calls they cause
 * with exact journal lines. The fixture loads a localization table before the test body, because
 * titles and messages are given as keys and reach Java as looked-up text. The tests cover which
 * field combinations get scheduled, how ids travel through cancelling, and how many references the
 * setters hold.
 */
#include "kit/resources/wrLocalizationManager.h"
#include "kit/services/wrLocalNotification.h"
#include "tests/kit/services/ServiceJournal.h"
#include "tests/support/JvmTest.h"

using namespace wrenlib;

namespace {

class LocalNotificationTest : public lbtest::JvmTest {
protected:
    void SetUp() override {
        lbtest::JvmTest::SetUp();
        // A fatal failure here makes gtest skip the test body, so no test runs against an empty
        // table.
        ASSERT_TRUE(wrLocalizationManager::getInstance()->loadLocalization(
            (std::string(LB_TEST_FIXTURES) + "/services/loc/config.json").c_str()));
    }
    // Keeps null apart from "", so the cases can cover a missing string and an empty one
    // separately.
    static engine::String* text(const char* s) { return s != nullptr ? engine::String::create(s) : nullptr; }
};

} // namespace

TEST_F(LocalNotificationTest, ScheduledOnlyWhenValid) {
    struct Case {
        const char* title;
        const char* message;
        float delay;
        const char* expected;  // the call, or null when nothing is scheduled
    };
    const Case cases[] = {
        {"notifications/1/title", "notifications/1/text", 86400.0f,
         R"(wrLocalNotification.scheduleLocalNotification (ILjava/lang/String;Ljava/lang/String;F)V(7, "Ladybugs miss you", "Come back and train your brain!", 86400.0f))"},
        // A key the table lacks is its own text.
        {"notifications/9/title", "notifications/1/text", 1.5f,
         R"(wrLocalNotification.scheduleLocalNotification (ILjava/lang/String;Ljava/lang/String;F)V(7, "notifications/9/title", "Come back and train your brain!", 1.5f))"},
        {nullptr, "notifications/1/text", 10.0f, nullptr},
        {"notifications/1/title", nullptr, 10.0f, nullptr},
        {"", "notifications/1/text", 10.0f, nullptr},
        {"notifications/1/title", "notifications/1/text", 0.0f, nullptr},
        {"notifications/1/title", "notifications/1/text", -1.0f, nullptr},
    };
    for (const Case& c : cases) {
        // The comparison below takes the whole journal, so a line left by the previous case would
        // break it.
        lbtest::host::clearJournal();
        wrLocalNotification* n = wrLocalNotification::create();
        n->setTitle(text(c.title));
        n->setMessage(text(c.message));
        n->setDelay(c.delay);
        // Validity and the result of scheduling must agree, and a refusal must leave the journal
        // empty. The delay has to be above zero: 1.5 is scheduled, while 0 and -1 are not.
        EXPECT_EQ(n->isValid(), c.expected != nullptr) << c.title << " " << c.delay;
        EXPECT_EQ(n->schedule(7), c.expected != nullptr) << c.title << " " << c.delay;
        const std::vector<std::string> expected =
            c.expected != nullptr ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
        EXPECT_EQ(servicejournal::calls(), expected);
    }
}

TEST_F(LocalNotificationTest, CancelPassesAnyId) {
    // Cancelling needs no notification object, and the ids go to Java unchanged and in call order.
    for (int id : {1, 3, 7, 30, 12345}) wrLocalNotification::cancelLocalNotification(id);
    EXPECT_EQ(servicejournal::calls(),
              (std::vector<std::string>{"wrLocalNotification.cancelLocalNotification (I)V(1)",
                                        "wrLocalNotification.cancelLocalNotification (I)V(3)",
                                        "wrLocalNotification.cancelLocalNotification (I)V(7)",
                                        "wrLocalNotification.cancelLocalNotification (I)V(30)",
                                        "wrLocalNotification.cancelLocalNotification (I)V(12345)"}));
}

TEST_F(LocalNotificationTest, SettersHoldOneReference) {
    wrLocalNotification* n = wrLocalNotification::create();
    engine::String* key = engine::String::create("notifications/1/title");
    // The later counts are relative to this one, so they don't depend on what creation itself
    // holds.
    const unsigned before = key->retainCount();
    n->setTitle(key);
    n->setTitle(key);
    // Setting the same object twice must still leave one reference for the title. The message
    // field then adds its own, giving before + 2.
    EXPECT_EQ(key->retainCount(), before + 1);
    n->setMessage(key);
    EXPECT_EQ(key->retainCount(), before + 2);
    n->setTitle(nullptr);
    n->setMessage(nullptr);
    EXPECT_EQ(key->retainCount(), before);
    // A cleared title localizes to null, not to empty text.
    EXPECT_EQ(n->getLocalizedTitle(), nullptr);
}
