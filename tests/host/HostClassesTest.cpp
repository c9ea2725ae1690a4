// The host classes as native code reaches them: every static method and native entry by its exact
// name and signature, the typed services behind them, the journal's lines, answers in turn, the
// faults of answers that can never be asked, and build settings journaled by their names.
#include "tests/host/HostHooks.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

using namespace hosttest;

namespace {

// One row of the table that the reflection test walks. The strings go straight into JNI lookups,
// so they have to be in the form JNI expects.
struct Entry {
    // Written with slashes, as FindClass takes it. Dots, as in Java source, would not be found.
    const char* cls;
    const char* method;
    // The JNI descriptor: argument types in parentheses, then the return type.
    // "(Ljava/lang/String;F)V" takes a string and a float and returns nothing. The return type is
    // part of the lookup, so a changed return type fails as surely as a changed argument.
    const char* signature;
    // True when Java declares the method without a body and native code implements it. The test
    // checks it both ways, so a false here also fails if the method turns out to be native.
    bool native;
};

// Overloads need a row each, because only the signature tells them apart: saveMoment has two rows
// and logEvent four. When a Java method is added, renamed or given other arguments, its row
// changes along with it.
const Entry kEntries[] = {
    {"com/wrenlib/wrActivity", "exit", "()V", false},
    {"com/wrenlib/wrActivity", "native_applicationDidBecomeActive", "()V", true},
    {"com/wrenlib/wrActivity", "native_applicationWillResignActive", "()V", true},
    {"com/wrenlib/wrActivity", "native_onBackPressed", "()Z", true},
    {"com/kerrow/KrAppVersion", "appVersion", "()Ljava/lang/String;", false},
    {"com/kerrow/KrLocalization", "getCurrentLanguage", "()Ljava/lang/String;", false},
    {"com/wrenlib/wrAudioPlayer", "isActive", "()Z", false},
    {"com/wrenlib/wrExtrasHelper", "validateWithRegularExpression", "(Ljava/lang/String;Ljava/lang/String;)Z", false},
    {"com/wrenlib/wrExtrasHelper", "createActivityIndicator", "()Ljava/lang/Object;", false},
    {"com/wrenlib/wrExtrasHelper", "removeActivityIndicator", "(Ljava/lang/Object;)V", false},
    {"com/wrenlib/wrExtrasHelper", "setActivityIndicatorVisibility", "(Ljava/lang/Object;Z)V", false},
    {"com/wrenlib/wrExtrasHelper", "setActivityIndicatorText", "(Ljava/lang/Object;Ljava/lang/String;)V", false},
    {"com/wrenlib/wrUIKit", "getPathsForAllTemplates", "(Ljava/lang/String;)Ljava/lang/String;", false},
    {"com/wrenlib/wrNetworkStatus", "getInternetConnected", "()Z", false},
    {"com/wrenlib/wrUrl", "openUrl", "(Ljava/lang/String;)V", false},
    {"com/wrenlib/wrAlertViewHelper", "createAlertView",
     "(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)Ljava/lang/Object;",
     false},
    {"com/wrenlib/wrAlertViewHelper", "showAlertView", "(Ljava/lang/Object;)V", false},
    {"com/wrenlib/wrAlertViewHelper", "hideAlertView", "(Ljava/lang/Object;)V", false},
    {"com/wrenlib/wrAlertViewHelper", "removeAlertView", "(Ljava/lang/Object;)V", false},
    {"com/wrenlib/wrAlertViewHelper", "getAlertViewText", "(Ljava/lang/Object;)Ljava/lang/String;", false},
    {"com/wrenlib/wrAlertViewHelper", "onButtonClicked", "(JI)V", true},
    {"com/wrenlib/wrLocalNotification", "scheduleLocalNotification", "(ILjava/lang/String;Ljava/lang/String;F)V", false},
    {"com/wrenlib/wrLocalNotification", "cancelLocalNotification", "(I)V", false},
    {"com/kerrow/KrBroadcastReceiver", "getTitleForNotification", "(I)Ljava/lang/String;", true},
    {"com/kerrow/KrBroadcastReceiver", "getTextForNotification", "(I)Ljava/lang/String;", true},
    {"com/kerrow/KrBroadcastReceiver", "getRandomIndexForNotification", "()I", true},
    {"com/wrenlib/wrLeadBolt", "init", "()V", false},
    {"com/wrenlib/wrLeadBolt", "clean", "()V", false},
    {"com/wrenlib/wrLeadBolt", "createOverlay", "(Ljava/lang/String;)I", false},
    {"com/wrenlib/wrLeadBolt", "removeOverlay", "(I)Z", false},
    {"com/wrenlib/wrLeadBolt", "cacheAd", "(I)V", false},
    {"com/wrenlib/wrLeadBolt", "showAd", "(I)V", false},
    {"com/wrenlib/wrLeadBolt", "hideAd", "(I)V", false},
    {"com/wrenlib/wrLeadBolt", "pauseAd", "(I)V", false},
    {"com/wrenlib/wrLeadBolt", "resumeAd", "(I)V", false},
    {"com/wrenlib/wrLeadBolt", "native_onAdLoaded", "(Ljava/lang/String;)V", true},
    {"com/wrenlib/wrLeadBolt", "native_onAdClicked", "(Ljava/lang/String;)V", true},
    {"com/wrenlib/wrLeadBolt", "native_onAdClosed", "(Ljava/lang/String;)V", true},
    {"com/wrenlib/wrLeadBolt", "native_onAdCompleted", "(Ljava/lang/String;)V", true},
    {"com/wrenlib/wrLeadBolt", "native_onAdFailed", "(Ljava/lang/String;)V", true},
    {"com/wrenlib/wrLeadBolt", "native_onAdAlreadyCompleted", "(Ljava/lang/String;)V", true},
    {"com/wrenlib/wrLeadBolt", "native_onAdCached", "(Ljava/lang/String;)V", true},
    {"com/wrenlib/wrChartboost", "init", "(Ljava/lang/String;Ljava/lang/String;)V", false},
    {"com/wrenlib/wrChartboost", "startSession", "()V", false},
    {"com/wrenlib/wrChartboost", "getAppId", "()Ljava/lang/String;", false},
    {"com/wrenlib/wrChartboost", "getAppSignature", "()Ljava/lang/String;", false},
    {"com/wrenlib/wrChartboost", "setTimeout", "(I)V", false},
    {"com/wrenlib/wrChartboost", "getTimeout", "()I", false},
    {"com/wrenlib/wrChartboost", "cacheInterstitial", "(Ljava/lang/String;)V", false},
    {"com/wrenlib/wrChartboost", "showInterstitial", "(Ljava/lang/String;)V", false},
    {"com/wrenlib/wrChartboost", "hasCachedInterstitial", "(Ljava/lang/String;)Z", false},
    {"com/wrenlib/wrChartboost", "cacheMoreApps", "()V", false},
    {"com/wrenlib/wrChartboost", "showMoreApps", "()V", false},
    {"com/wrenlib/wrChartboost", "native_shouldRequestInterstitial", "(Ljava/lang/String;)Z", true},
    {"com/wrenlib/wrChartboost", "native_shouldDisplayInterstitial", "(Ljava/lang/String;)Z", true},
    {"com/wrenlib/wrChartboost", "native_didCacheInterstitial", "(Ljava/lang/String;)V", true},
    {"com/wrenlib/wrChartboost", "native_didFailToLoadInterstitial", "(Ljava/lang/String;)V", true},
    {"com/wrenlib/wrChartboost", "native_didDismissInterstitial", "(Ljava/lang/String;)V", true},
    {"com/wrenlib/wrChartboost", "native_didCloseInterstitial", "(Ljava/lang/String;)V", true},
    {"com/wrenlib/wrChartboost", "native_didClickInterstitial", "(Ljava/lang/String;)V", true},
    {"com/wrenlib/wrChartboost", "native_shouldDisplayLoadingViewForMoreApps", "()Z", true},
    {"com/wrenlib/wrChartboost", "native_shouldDisplayMoreApps", "()Z", true},
    {"com/wrenlib/wrChartboost", "native_shouldRequestInterstitialsInFirstSession", "()Z", true},
    {"com/wrenlib/wrChartboost", "native_didCacheMoreApps", "()V", true},
    {"com/wrenlib/wrChartboost", "native_didFailToLoadMoreApps", "()V", true},
    {"com/wrenlib/wrChartboost", "native_didDismissMoreApps", "()V", true},
    {"com/wrenlib/wrChartboost", "native_didCloseMoreApps", "()V", true},
    {"com/wrenlib/wrChartboost", "native_didClickMoreApps", "()V", true},
    {"com/wrenlib/wrFacebook", "share", "(Ljava/lang/String;)Z", false},
    {"com/wrenlib/wrFacebook", "native_onFacebookShareSucceeded", "()V", true},
    {"com/wrenlib/wrFacebook", "native_onFacebookShareFailed", "(Ljava/lang/String;)V", true},
    {"com/kerrow/KrFacebook", "displayMessage", "(Ljava/lang/String;)V", false},
    {"com/wrenlib/wrKiipKit", "init", "(Ljava/lang/String;Ljava/lang/String;)V", false},
    {"com/wrenlib/wrKiipKit", "saveMoment", "(Ljava/lang/String;)V", false},
    {"com/wrenlib/wrKiipKit", "saveMoment", "(Ljava/lang/String;F)V", false},
    {"com/wrenlib/wrKiipKit", "native_onSaveMomentSucceeded", "()V", true},
    {"com/wrenlib/wrKiipKit", "native_onSaveMomentFailed", "()V", true},
    {"com/wrenlib/wrKiipKit", "native_onPoptartShow", "()V", true},
    {"com/wrenlib/wrKiipKit", "native_onPoptartDismiss", "()V", true},
    {"com/wrenlib/wrKiipKit", "native_onNotificationShow", "()V", true},
    {"com/wrenlib/wrKiipKit", "native_onNotificationClick", "()V", true},
    {"com/wrenlib/wrKiipKit", "native_onNotificationDismiss", "()V", true},
    {"com/wrenlib/wrKiipKit", "native_onModalShow", "()V", true},
    {"com/wrenlib/wrKiipKit", "native_onModalDismiss", "()V", true},
    {"com/wrenlib/wrFlurry", "startSession", "(Ljava/lang/String;)V", false},
    {"com/wrenlib/wrFlurry", "setLogEnabled", "(Z)V", false},
    {"com/wrenlib/wrFlurry", "setContinueSessionMillis", "(J)V", false},
    {"com/wrenlib/wrFlurry", "logEvent", "(Ljava/lang/String;)V", false},
    {"com/wrenlib/wrFlurry", "logEvent", "(Ljava/lang/String;Ljava/lang/String;)V", false},
    {"com/wrenlib/wrFlurry", "logEvent", "(Ljava/lang/String;Z)V", false},
    {"com/wrenlib/wrFlurry", "logEvent", "(Ljava/lang/String;Ljava/lang/String;Z)V", false},
    {"com/wrenlib/wrFlurry", "endTimedEvent", "(Ljava/lang/String;)V", false},
    {"com/wrenlib/wrTestFlight", "startSession", "(Ljava/lang/String;)V", false},
    {"com/wrenlib/wrAdMob", "init", "(Ljava/lang/String;)V", false},
    {"com/wrenlib/wrAdMob", "showAd", "()V", false},
    {"com/wrenlib/wrAdMob", "hideAd", "()V", false},
};

// Shared by all tests below: a fixed clock for the journal and a reflection helper for the entry
// table. The tests count on starting without answers left by earlier ones. One sets createOverlay
// to [4, -1, 9], while a later one expects the neutral 0 from the same method.
class HostClassesTest : public lbtest::JvmTest {
protected:
    // Fixes the clock on top of the base set-up. The 2.5 comes back as "t" in the expected JSON
    // lines, so changing it here means changing those lines too.
    void SetUp() override {
        lbtest::JvmTest::SetUp();
        setTime(2.5, 1800000000.0);
    }

    // The modifiers of the static method (Java's Modifier bits); -1 when it cannot be found.
    int modifiers(const Entry& e) {
        // A failed lookup returns null and leaves a Java exception pending. It has to be cleared
        // before returning, since most JNI calls are not allowed while one is pending and the
        // caller goes on using env.
        jclass cls = env->FindClass(e.cls);
        if (cls == nullptr) {
            env->ExceptionClear();
            return -1;
        }
        // Matches name and full descriptor, and finds static methods only. An instance method with
        // the right name and signature therefore also ends in -1.
        jmethodID id = env->GetStaticMethodID(cls, e.method, e.signature);
        if (id == nullptr) {
            env->ExceptionClear();
            env->DeleteLocalRef(cls);
            return -1;
        }
        // JNI itself has no call for a method's modifiers, so the ID is turned into a
        // java.lang.reflect.Method and asked through Java. The last argument has to say that the
        // ID belongs to a static method.
        jobject reflected = env->ToReflectedMethod(cls, id, JNI_TRUE);
        EXPECT_FALSE(env->ExceptionCheck());
        // Taking the class from the object saves a second lookup by name. getModifiers is an
        // ordinary instance method, hence GetMethodID and CallIntMethod here rather than their
        // static counterparts.
        jclass methodClass = env->GetObjectClass(reflected);
        jmethodID getModifiers = env->GetMethodID(methodClass, "getModifiers", "()I");
        EXPECT_FALSE(env->ExceptionCheck());
        const int bits = env->CallIntMethod(reflected, getModifiers);
        EXPECT_FALSE(env->ExceptionCheck());
        // Local references last until native code returns to Java, and JNI promises room for only
        // 16 by default. The helper runs once for each table row inside one test, so it frees its
        // references itself instead of letting them pile up.
        env->DeleteLocalRef(methodClass);
        env->DeleteLocalRef(reflected);
        env->DeleteLocalRef(cls);
        return bits;
    }
};

// Bits as the JVM defines them. A public static native method has 0x1 + 0x8 + 0x100 = 0x109, and a
// public static one with a Java body has 0x9. Further bits, such as final or synchronized, are
// masked out by the test and do no harm.
constexpr int kPublic = 0x1, kStatic = 0x8, kNative = 0x100;

TEST_F(HostClassesTest, EveryEntryHasItsExactNameAndSignature) {
    for (const Entry& e : kEntries) {
        // Names the row in the failure message, signature included, as overloads would otherwise
        // look the same.
        SCOPED_TRACE(std::string(e.cls) + "." + e.method + e.signature);
        const int bits = modifiers(e);
        // Has to be an ASSERT and come before the bit checks. In two's complement -1 has every bit
        // set, so a missing method would pass as public and static, and as native too. The price
        // is that the first missing row ends the test and later rows are not looked at.
        ASSERT_NE(bits, -1) << "not found";
        // Both bits must be present: 0x109 & 0x9 gives 0x9 and passes, while a static method that
        // is not public gives 0x8 and fails.
        EXPECT_EQ(bits & (kPublic | kStatic), kPublic | kStatic);
        EXPECT_EQ((bits & kNative) != 0, e.native);
    }
}

TEST_F(HostClassesTest, EveryClassAgreesWithItsServiceAndTheDesktopProvidesEach) {
    // The comparison runs on the Java side, and the hook returns one line for each disagreement.
    // Comparing with an empty list, rather than asking for the size, makes gtest print the lines
    // when there are some.
    EXPECT_EQ(hookLines("mismatches"), Lines{});
}

// One host call with the two forms in which the journal gives it back. The call must leave exactly
// one line, because the test compares the whole journal and does not search it.
struct JournalCase {
    std::function<void()> call;
    // The readable form, written like a Java call: a long ends in L, a float in f, and strings are
    // quoted and escaped. It leaves out the answer.
    const char* line;
    // The JSON form. It carries time, signature and answer as well, and its numbers have no
    // suffix: 259200.0f becomes 259200 and 10000L becomes 10000.
    const char* json;
};

TEST_F(HostClassesTest, TheJournalGivesClassMethodSignatureArgumentsAndAnswer) {
    // Answers must be in place before the calls that use them. Here the class goes by its short
    // name, without the package. The two values turn up again as "answer" in the JSON of their
    // cases, while cases without a set answer show null or false.
    lbtest::host::answerString("wrAlertViewHelper", "createAlertView", "alert-1");
    lbtest::host::answerInt("wrLeadBolt", "createOverlay", 7);
    // The values are picked to show where conversion could go wrong: an umlaut and an emoji for
    // text encoding, quotes inside a string for escaping, a null string, and a long too large for
    // 32 bits. The section id passed to createOverlay is journaled as a setting's name, without
    // quotes in the readable form and as a string in JSON.
    const JournalCase cases[] = {
        {[] { JniHelper::callStaticVoidMethod("com/wrenlib/wrLocalNotification", "scheduleLocalNotification",
                                              "(ILjava/lang/String;Ljava/lang/String;F)V", 3, "Käfer", "Zeit 🐞", 259200.0f); },
         R"(wrLocalNotification.scheduleLocalNotification(3, "Käfer", "Zeit 🐞", 259200.0f))",
         R"({"t":2.5,"class":"wrLocalNotification","method":"scheduleLocalNotification","signature":"(ILjava/lang/String;Ljava/lang/String;F)V","args":[3,"Käfer","Zeit 🐞",259200],"answer":null})"},
        {[] { JniHelper::callStaticVoidMethod("com/wrenlib/wrKiipKit", "saveMoment", "(Ljava/lang/String;F)V", "game_completed", 37.5f); },
         R"(wrKiipKit.saveMoment("game_completed", 37.5f))",
         R"({"t":2.5,"class":"wrKiipKit","method":"saveMoment","signature":"(Ljava/lang/String;F)V","args":["game_completed",37.5],"answer":null})"},
        {[] { JniHelper::callStaticVoidMethod("com/wrenlib/wrKiipKit", "saveMoment", "(Ljava/lang/String;)V", "game_completed"); },
         R"(wrKiipKit.saveMoment("game_completed"))",
         R"({"t":2.5,"class":"wrKiipKit","method":"saveMoment","signature":"(Ljava/lang/String;)V","args":["game_completed"],"answer":null})"},
        {[] { JniHelper::callStaticVoidMethod("com/wrenlib/wrFlurry", "logEvent", "(Ljava/lang/String;Ljava/lang/String;Z)V", "game_result", "{\"result\": \"37\"}", false); },
         R"(wrFlurry.logEvent("game_result", "{\"result\": \"37\"}", false))",
         R"({"t":2.5,"class":"wrFlurry","method":"logEvent","signature":"(Ljava/lang/String;Ljava/lang/String;Z)V","args":["game_result","{\"result\": \"37\"}",false],"answer":null})"},
        {[] { JniHelper::callStaticVoidMethod("com/wrenlib/wrFlurry", "setContinueSessionMillis", "(J)V", int64_t{10000}); },
         "wrFlurry.setContinueSessionMillis(10000L)",
         R"({"t":2.5,"class":"wrFlurry","method":"setContinueSessionMillis","signature":"(J)V","args":[10000],"answer":null})"},
        {[] { JniHelper::callStaticBooleanMethod("com/wrenlib/wrChartboost", "hasCachedInterstitial", "(Ljava/lang/String;)Z", nullptr); },
         "wrChartboost.hasCachedInterstitial(null)",
         R"({"t":2.5,"class":"wrChartboost","method":"hasCachedInterstitial","signature":"(Ljava/lang/String;)Z","args":[null],"answer":false})"},
        {[] { JniHelper::callStaticIntMethod("com/wrenlib/wrLeadBolt", "createOverlay", "(Ljava/lang/String;)I", "123456789"); },
         "wrLeadBolt.createOverlay(KrLeadBoltSectionId)",
         R"({"t":2.5,"class":"wrLeadBolt","method":"createOverlay","signature":"(Ljava/lang/String;)I","args":["KrLeadBoltSectionId"],"answer":7})"},
        {[] {
             // 0x7f0012345678 is 139638282147448 in decimal, the number expected in both journal
             // forms. Cut to 32 bits it would be 305419896, so a lost upper half would show.
             jobject alert = JniHelper::callStaticObjectMethod(
                 "com/wrenlib/wrAlertViewHelper", "createAlertView",
                 "(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)Ljava/lang/Object;",
                 int64_t{0x7f0012345678}, "Quit?", "Really?", "No", "Yes", nullptr, 0, 0);
             // The returned object is held by a global reference that the caller has to release.
             // Releasing it adds no line to the journal, so the case still expects just one.
             JniHelper::deleteGlobalRef(alert);
         },
         R"(wrAlertViewHelper.createAlertView(139638282147448L, "Quit?", "Really?", "No", "Yes", null, 0, 0))",
         R"({"t":2.5,"class":"wrAlertViewHelper","method":"createAlertView","signature":"(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)Ljava/lang/Object;","args":[139638282147448,"Quit?","Really?","No","Yes",null,0,0],"answer":"alert-1"})"},
    };
    for (const JournalCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Drops the lines of the previous case but leaves the answers alone: createOverlay still
        // answers 7 several rounds after it was set.
        lbtest::host::clearJournal();
        c.call();
        EXPECT_EQ(lbtest::host::journal(), Lines{c.line});
        EXPECT_EQ(lbtest::host::journalJson(), Lines{c.json});
    }
}

// One answer setting and the results that repeated calls should give.
struct SequenceCase {
    // Short class name, a dot and the method, without package or signature.
    const char* key;
    // Either a list, used from front to back, or a single value, which acts like a list of one.
    const char* json;
    // Makes one call and gives the result as text, so that boolean, int and string methods fit
    // into the same table. A null string becomes "null".
    std::function<std::string()> call;
    // Its length also decides how often the method is called. It is longer than the list of
    // answers, so that the repeating of the last one is seen: [4, -1, 9] is asked four times and
    // gives 4, -1, 9, 9.
    Lines answers;
};

TEST_F(HostClassesTest, AnswerSequencesAreUsedInTurnAndTheLastRepeats) {
    // Each case uses a different method, so no case can pick up answers left by the one before.
    // The last shows that a fraction given to an int method is cut, not rounded: 2.9 answers 2.
    const SequenceCase cases[] = {
        {"wrNetworkStatus.getInternetConnected", "[true, false]",
         [] { return std::string(JniHelper::callStaticBooleanMethod("com/wrenlib/wrNetworkStatus", "getInternetConnected", "()Z") ? "true" : "false"); },
         {"true", "false", "false", "false"}},
        {"wrLeadBolt.createOverlay", "[4, -1, 9]",
         [] { return std::to_string(JniHelper::callStaticIntMethod("com/wrenlib/wrLeadBolt", "createOverlay", "(Ljava/lang/String;)I", "1")); },
         {"4", "-1", "9", "9"}},
        {"KrAppVersion.appVersion", R"("2.0.1")",
         [] {
             engine::String* s = JniHelper::callStaticStringMethod("com/kerrow/KrAppVersion", "appVersion", "()Ljava/lang/String;");
             // The null check is needed because a null in the answer list reaches the caller as a
             // null pointer. In the language case below, ["de", null] gives "de" once and null
             // from then on.
             return s != nullptr ? s->getString() : std::string("null");
         },
         {"2.0.1", "2.0.1"}},
        {"KrLocalization.getCurrentLanguage", R"(["de", null])",
         [] {
             engine::String* s = JniHelper::callStaticStringMethod("com/kerrow/KrLocalization", "getCurrentLanguage", "()Ljava/lang/String;");
             return s != nullptr ? s->getString() : std::string("null");
         },
         {"de", "null", "null"}},
        {"wrChartboost.getTimeout", "[2.9]",
         [] { return std::to_string(JniHelper::callStaticIntMethod("com/wrenlib/wrChartboost", "getTimeout", "()I")); },
         {"2", "2"}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.key);
        // Returns null when the setting was accepted, otherwise a text that says what is wrong
        // with it.
        engine::String* fault = JniHelper::callStaticStringMethod(kHooks, "answerJson", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                                                  c.key, c.json);
        // Reading fault in the message is fine although success means null: gtest evaluates what
        // follows the macro only when the comparison fails, and then fault is not null.
        EXPECT_EQ(fault, nullptr) << fault->getString();
        Lines got;
        for (std::size_t i = 0; i < c.answers.size(); ++i) got.push_back(c.call());
        EXPECT_EQ(got, c.answers);
    }
}

TEST_F(HostClassesTest, AnswersThatCanNeverBeAskedAreReported) {
    // Each row breaks one thing: a misspelled method, an unknown class, a key without a class, a
    // value of the wrong type, a list with one wrong element, an empty list and JSON that stops
    // too early.
    const struct {
        const char* key;
        const char* json;
        // Only a part of the expected message, looked up with find, so the rest of the wording may
        // change.
        const char* fault;
    } cases[] = {
        {"wrNetworkStatus.getInternetConected", "true", "unknown answer key \"wrNetworkStatus.getInternetConected\""},
        {"wrNetwork.getInternetConnected", "true", "unknown answer key"},
        {"getInternetConnected", "true", "unknown answer key"},
        {"wrNetworkStatus.getInternetConnected", "\"yes\"", "does not fit wrNetworkStatus.getInternetConnected"},
        {"wrLeadBolt.createOverlay", "[1, true]", "does not fit wrLeadBolt.createOverlay"},
        {"wrNetworkStatus.getInternetConnected", "[]", "no answer given"},
        {"wrNetworkStatus.getInternetConnected", "[true,", "offset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.json);
        engine::String* fault = JniHelper::callStaticStringMethod(kHooks, "answerJson", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                                                  c.key, c.json);
        // An ASSERT, since the next line reads through the pointer.
        ASSERT_NE(fault, nullptr);
        EXPECT_NE(fault->getString().find(c.fault), std::string::npos) << fault->getString();
    }
    // Nothing was set: the calls answer their neutral values.
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod("com/wrenlib/wrNetworkStatus", "getInternetConnected", "()Z"));
    // This is the stricter of the two checks. "[1, true]" begins with a value that fits, so an
    // answer of 1 would mean the list had been taken up to its first bad element. The 0 shows that
    // it was refused as a whole.
    EXPECT_EQ(JniHelper::callStaticIntMethod("com/wrenlib/wrLeadBolt", "createOverlay", "(Ljava/lang/String;)I", "1"), 0);
    // The test helpers report such a key as a fault of the test.
    EXPECT_NONFATAL_FAILURE(lbtest::host::answerBoolean("wrNetworkStatus", "getInternetConected", true), "no host class has the method");
    // EXPECT_NONFATAL_FAILURE passes only if the statement records exactly one non-fatal failure
    // containing the text. The method is called openUrl, so this also shows that the beginning of
    // a name is not enough.
    EXPECT_NONFATAL_FAILURE(lbtest::host::fail("wrUrl", "open"), "no host class has the method wrUrl.open");
}

// A call that passes or returns a build setting, the line expected for it, and the text that must
// stay out of the JSON.
struct SettingCase {
    std::function<void()> call;
    const char* line;
    // Must not be empty, because find would match an empty string at position 0. Cases with
    // nothing to hide use "\x01", which does not occur in what they journal.
    const char* value; // must appear in no journal line
};

// The name follows from the method and the argument's position, not from the value: createOverlay
// gives KrLeadBoltSectionId here for 987654321 and in the journal test for 123456789. A null
// argument stays null, so a missing setting can still be told from one that was passed. Arguments
// that are not settings, like the link given to openUrl, are journaled in full.
TEST_F(HostClassesTest, BuildSettingsAreJournaledByTheirNamesAndTheStoreLinkAsItIs) {
    constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
    constexpr const char* kSecret = "fedcba9876543210fedcba9876543210";
    constexpr const char* kAppId = "4f7b433509b6025804000002";
    constexpr const char* kSignature = "dd2d41b69ac01b80f443f5b6cf06096d457f82bd";
    // Makes getAppId return a setting, so that hiding is tested for answers as well as for
    // arguments. As a single value it repeats, and serves both the case in the table and the call
    // after the loop.
    lbtest::host::answerString("wrChartboost", "getAppId", kAppId);
    const SettingCase cases[] = {
        {[&] { JniHelper::callStaticVoidMethod("com/wrenlib/wrKiipKit", "init", "(Ljava/lang/String;Ljava/lang/String;)V", kKey, kSecret); },
         "wrKiipKit.init(KrKiipAppKey, KrKiipAppSecret)", kKey},
        {[&] { JniHelper::callStaticVoidMethod("com/wrenlib/wrChartboost", "init", "(Ljava/lang/String;Ljava/lang/String;)V", kAppId, kSignature); },
         "wrChartboost.init(KrChartboostAppId, KrChartboostAppSignature)", kSignature},
        {[] { JniHelper::callStaticVoidMethod("com/wrenlib/wrAdMob", "init", "(Ljava/lang/String;)V", "a1496ced2842262"); },
         "wrAdMob.init(KrAdMobUnitId)", "a1496ced2842262"},
        {[] { JniHelper::callStaticVoidMethod("com/wrenlib/wrTestFlight", "startSession", "(Ljava/lang/String;)V", "12345678-abcd-ef01-2345-6789abcdef01"); },
         "wrTestFlight.startSession(KrTestFlightAppToken)", "12345678-abcd"},
        {[] { JniHelper::callStaticVoidMethod("com/wrenlib/wrFlurry", "startSession", "(Ljava/lang/String;)V", "ABCDEFGHIJ0123456789"); },
         "wrFlurry.startSession(KrFlurryApiKey)", "ABCDEFGHIJ0123456789"},
        {[] { JniHelper::callStaticIntMethod("com/wrenlib/wrLeadBolt", "createOverlay", "(Ljava/lang/String;)I", "987654321"); },
         "wrLeadBolt.createOverlay(KrLeadBoltSectionId)", "987654321"},
        {[&] {
             engine::String* id = JniHelper::callStaticStringMethod("com/wrenlib/wrChartboost", "getAppId", "()Ljava/lang/String;");
             // In a lambda, ASSERT leaves only the lambda. The loop then still checks the journal
             // for this case.
             ASSERT_NE(id, nullptr);
             EXPECT_EQ(id->getString(), kAppId); // the caller gets the value itself
         },
         "wrChartboost.getAppId()", kAppId},
        {[] { JniHelper::callStaticVoidMethod("com/wrenlib/wrKiipKit", "init", "(Ljava/lang/String;Ljava/lang/String;)V", nullptr, nullptr); },
         "wrKiipKit.init(null, null)", "\x01"},
        {[] { JniHelper::callStaticVoidMethod("com/wrenlib/wrUrl", "openUrl", "(Ljava/lang/String;)V", "market://details?id=com.kerrow.ladybug"); },
         R"(wrUrl.openUrl("market://details?id=com.kerrow.ladybug"))", "\x01"},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.line);
        lbtest::host::clearJournal();
        c.call();
        EXPECT_EQ(lbtest::host::journal(), Lines{c.line});
        // The line compared above has no answer in it, so the JSON is searched separately. That is
        // where a returned setting could appear.
        for (const std::string& json : lbtest::host::journalJson()) EXPECT_EQ(json.find(c.value), std::string::npos) << json;
    }
    // The last case's line is still in the journal and would spoil the comparison with a single
    // line.
    lbtest::host::clearJournal();
    JniHelper::callStaticStringMethod("com/wrenlib/wrChartboost", "getAppId", "()Ljava/lang/String;");
    // The search in the loop would also pass if the answer were simply left out. This pins the
    // whole line: the setting's name stands where the value would be.
    EXPECT_EQ(lbtest::host::journalJson(),
              Lines{R"({"t":2.5,"class":"wrChartboost","method":"getAppId","signature":"()Ljava/lang/String;","args":[],"answer":"KrChartboostAppId"})"});
}

} // namespace
