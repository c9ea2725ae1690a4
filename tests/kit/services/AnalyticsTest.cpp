/*
 * Checks what the Flurry, TestFlight and AdMob wrappers ask of Java when their C++ calls are used.
 * A table pairs a lambda with the journal lines it should produce, each giving class, method, JNI
 * signature and arguments. The loop empties the journal, runs one lambda and compares the whole
 * list, so a missing, extra or reordered call fails the case. A second test makes the Java side
 * throw and checks that no exception stays pending in the JNI environment.
 */
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "kit/services/wrAdMob.h"
#include "kit/services/wrFlurryAnalytics.h"
#include "kit/services/wrFlurryKit.h"
#include "kit/services/wrTestFlight.h"
#include "tests/kit/services/ServiceJournal.h"
#include "tests/support/JvmTest.h"

#include <functional>

using namespace wrenlib;

namespace {

class AnalyticsTest : public lbtest::JvmTest {};

// Gives a dictionary with one entry. setObject takes the value first and the key second, the
// reverse of this helper's own parameters.
engine::Dictionary* parameters(const char* key, const char* value) {
    engine::Dictionary* p = engine::Dictionary::create();
    p->setObject(engine::String::create(value), key);
    return p;
}

} // namespace

TEST_F(AnalyticsTest, EachOperationIsOneJavaCall) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> expected;
    };
    wrFlurryAnalytics* analytics = wrFlurryKit::getAnalytics();
    // The raw string keeps each backslash, because the journal shows string arguments quoted and
    // escaped. The text sent to Java has real newlines, a tab and plain quotes around result and
    // 37.
    const std::string result = R"("{\n\t\"result\" : \"37\"\n}")";
    // The two session lengths pin the conversion to milliseconds: 10 becomes 10000, and 3000000
    // becomes 3000000000, which is above the 32-bit limit of 2147483647 and so needs the J (long)
    // signature.
    const Case cases[] = {
        // Keys and tokens show in the journal by the name of their setting only.
        {"session", [] { wrFlurryKit::startSession("ABCDEFGHIJ0123456789"); },
         {"wrFlurry.startSession (Ljava/lang/String;)V(KrFlurryApiKey)"}},
        {"debug log", [] { wrFlurryKit::setDebugLogEnabled(true); }, {"wrFlurry.setLogEnabled (Z)V(true)"}},
        {"event log", [] { wrFlurryKit::setEventLoggingEnabled(false); }, {"wrFlurry.setLogEnabled (Z)V(false)"}},
        {"continue seconds in milliseconds", [] { wrFlurryKit::setSessionContinueSeconds(10); },
         {"wrFlurry.setContinueSessionMillis (J)V(10000L)"}},
        {"continue seconds past 32 bits", [] { wrFlurryKit::setSessionContinueSeconds(3000000); },
         {"wrFlurry.setContinueSessionMillis (J)V(3000000000L)"}},
        {"reports on close and pause do nothing",
         [] {
             // Both setters run in one case against an empty list, so a Java call from either one
             // fails it.
             wrFlurryKit::setSessionReportsOnCloseEnabled(true);
             wrFlurryKit::setSessionReportsOnPauseEnabled(true);
         },
         {}},
        {"plain event", [analytics] { analytics->logEvent("play_pressed"); },
         {"wrFlurry.logEvent (Ljava/lang/String;)V(\"play_pressed\")"}},
        {"event with parameters", [analytics] { analytics->logEvent("game_result", parameters("result", "37")); },
         {"wrFlurry.logEvent (Ljava/lang/String;Ljava/lang/String;)V(\"game_result\", " + result + ")"}},
        {"null parameters give an empty text", [analytics] { analytics->logEvent("stats_pressed", nullptr); },
         {"wrFlurry.logEvent (Ljava/lang/String;Ljava/lang/String;)V(\"stats_pressed\", \"\")"}},
        {"timed event", [analytics] { analytics->logEvent("game_interrupted", true); },
         {"wrFlurry.logEvent (Ljava/lang/String;Z)V(\"game_interrupted\", true)"}},
        {"timed event with parameters",
         [analytics] { analytics->logEvent("game_result", parameters("result", "37"), false); },
         {"wrFlurry.logEvent (Ljava/lang/String;Ljava/lang/String;Z)V(\"game_result\", " + result + ", false)"}},
        {"end of a timed event passes the name only",
         [analytics] { analytics->endTimedEvent("game_result", parameters("result", "1")); },
         {"wrFlurry.endTimedEvent (Ljava/lang/String;)V(\"game_result\")"}},
        {"test session", [] { wrTestFlight::startSession("01234567-89ab-cdef-0123-456789abcdef"); },
         {"wrTestFlight.startSession (Ljava/lang/String;)V(KrTestFlightAppToken)"}},
        {"banner unit", [] { wrAdMob::getInstance()->init("0123456789abcde"); },
         {"wrAdMob.init (Ljava/lang/String;)V(KrAdMobUnitId)"}},
        {"banner shown and hidden",
         [] {
             wrAdMob::getInstance()->showAd();
             wrAdMob::getInstance()->hideAd();
         },
         {"wrAdMob.showAd ()V()", "wrAdMob.hideAd ()V()"}},
    };
    for (const Case& c : cases) {
        lbtest::host::clearJournal();
        c.call();
        EXPECT_EQ(servicejournal::calls(), c.expected) << c.name;
    }
    // The lambdas above use the pointer fetched at the start; the getter must still return that
    // same object after the other operations have run.
    EXPECT_EQ(wrFlurryKit::getAnalytics(), analytics);
}

TEST_F(AnalyticsTest, AThrowingHostLeavesNoExceptionPending) {
    // The failure is set by method name alone, while the two calls below use different logEvent
    // overloads.
    lbtest::host::fail("wrFlurry", "logEvent");
    wrFlurryKit::getAnalytics()->logEvent("play_pressed");
    wrFlurryKit::getAnalytics()->logEvent("game_result", parameters("result", "2"));
    EXPECT_FALSE(env->ExceptionCheck());
    // Both calls are in the journal although the host throws, so the first failure does not keep
    // the second event from being sent.
    EXPECT_EQ(servicejournal::calls().size(), 2u);
}
