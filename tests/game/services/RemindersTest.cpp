/*
 * Schedules and cancels the game's local reminders inside a test JVM and reads back what reached
 * the Java side. The first test goes from a random index to a title and text, through
 * wrLocalNotification, and into a journal of Java calls, whose lines it compares one by one. The
 * second calls the natives of KrBroadcastReceiver through JNI, as Java would. Both need the
 * natives registered and a localisation loaded first, because the index range and the texts come
 * from the loaded table.
 */
#include "app/Natives.h"
#include "engine/platform/JniHelper.h"
#include "game/services/KrNotificationsSupport.h"
#include "kit/services/wrLocalNotification.h"
#include "tests/game/services/ServicesTestSupport.h"
#include "tests/kit/services/ServiceJournal.h"
#include "tests/support/JvmTest.h"

#include <cstdlib>

using kerrow::KrNotificationsSupport;

namespace {

class RemindersTest : public lbtest::JvmTest {
protected:
    void SetUp() override {
        lbtest::JvmTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no receiver call is tried
        // when registration fails.
        ASSERT_TRUE(kerrow::registerNatives(env));
    }
    // The reminders as the game schedules them when it loses focus: 1, 3, 7 and 30 days ahead,
    // each id its number of days, each with a fresh random text.
    static void scheduleAll() {
        for (int days : {1, 3, 7, 30}) {
            // One draw serves both the title and the text, so the two halves of a reminder belong
            // together.
            const int index = KrNotificationsSupport::getRandomIndexForNotification();
            wrenlib::wrLocalNotification* n = wrenlib::wrLocalNotification::create();
            n->setTitle(KrNotificationsSupport::getTitleForNotification(index));
            n->setMessage(KrNotificationsSupport::getTextForNotification(index));
            // The largest product, 30 * 86400 = 2592000, is far below 2^24, so the cast to float
            // is exact and the journal can be compared as text.
            n->setDelay(static_cast<float>(days * 86400.0));
            EXPECT_TRUE(n->schedule(days));
        }
    }
    // A static native of KrBroadcastReceiver, called the way the host calls it.
    std::string receiverText(const char* method, int index) {
        jclass cls = env->FindClass("com/kerrow/KrBroadcastReceiver");
        // EXPECT with a plain return stands in for ASSERT here, because gtest's ASSERT macros need
        // a function that returns void.
        EXPECT_NE(cls, nullptr);
        if (cls == nullptr) return {};
        jmethodID id = env->GetStaticMethodID(cls, method, "(I)Ljava/lang/String;");
        EXPECT_NE(id, nullptr);
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, id, static_cast<jint>(index)));
        EXPECT_FALSE(env->ExceptionCheck());
        const std::string result = engine::JniHelper::javaStringToString(env, text);
        if (text != nullptr) env->DeleteLocalRef(text);
        env->DeleteLocalRef(cls);
        return result;
    }
    int receiverIndex() {
        jclass cls = env->FindClass("com/kerrow/KrBroadcastReceiver");
        EXPECT_NE(cls, nullptr);
        if (cls == nullptr) return -1;
        jmethodID id = env->GetStaticMethodID(cls, "getRandomIndexForNotification", "()I");
        const int index = env->CallStaticIntMethod(cls, id);
        EXPECT_FALSE(env->ExceptionCheck());
        // The index test calls this 50 times within one native frame, where local references would
        // otherwise pile up until the frame ends.
        env->DeleteLocalRef(cls);
        return index;
    }
};

} // namespace

TEST_F(RemindersTest, FourScheduledWithTableTextsAndCancelledById) {
    struct Case {
        const char* language;
        std::vector<std::string> titles;  // the texts a reminder may carry
    };
    const Case cases[] = {
        {"en", {"Ladybugs miss you", "A new ladybug landed"}},
        {"de", {"Die Marienkäfer vermissen dich", "Ein neuer Marienkäfer"}},
    };
    for (const Case& c : cases) {
        servicestest::loadLocalization(c.language);
        srand48(11);
        // Calls of the previous language would otherwise be counted too, and the second pass would
        // not find exactly 8 lines.
        lbtest::host::clearJournal();
        scheduleAll();
        for (int days : {1, 3, 7, 30}) wrenlib::wrLocalNotification::cancelLocalNotification(days);
        const std::vector<std::string> lines = servicejournal::calls({"wrLocalNotification"});
        ASSERT_EQ(lines.size(), 8u) << c.language;
        const int ids[] = {1, 3, 7, 30};
        const char* delays[] = {"86400.0f", "259200.0f", "604800.0f", "2592000.0f"};
        for (int i = 0; i < 4; ++i) {
            const std::string& line = lines[static_cast<std::size_t>(i)];
            const std::string head = "wrLocalNotification.scheduleLocalNotification "
                                     "(ILjava/lang/String;Ljava/lang/String;F)V(" + std::to_string(ids[i]) + ", \"";
            // rfind with position 0 can match at the very start alone, so this is a "starts with"
            // test.
            EXPECT_EQ(line.rfind(head, 0), 0u) << line;
            bool known = false;
            // The quotes make the whole argument match, not a part of a longer text. Either title
            // will do, so the test does not depend on which index was drawn.
            for (const std::string& title : c.titles) known = known || line.find("\"" + title + "\"") != std::string::npos;
            EXPECT_TRUE(known) << line;
            EXPECT_NE(line.find(std::string(", ") + delays[i] + ")"), std::string::npos) << line;
            EXPECT_EQ(line.find("notifications/"), std::string::npos) << "a bare key: " << line;
            EXPECT_EQ(lines[static_cast<std::size_t>(4 + i)],
                      "wrLocalNotification.cancelLocalNotification (I)V(" + std::to_string(ids[i]) + ")");
        }
    }
}

TEST_F(RemindersTest, ReceiverNativesAnswerKeysAndIndices) {
    servicestest::loadLocalization();
    // The receiver natives answer with the key built from the index, not with the translated text.
    EXPECT_EQ(receiverText("getTitleForNotification", 2), "notifications/2/title");
    EXPECT_EQ(receiverText("getTextForNotification", 1), "notifications/1/text");
    for (int i = 0; i < 50; ++i) {
        const int index = receiverIndex();
        EXPECT_GE(index, 1);
        EXPECT_LE(index, 2);
    }
}
