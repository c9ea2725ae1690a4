/*
 * Records the calls that Java makes into a set of native methods, so that a test can compare them
 * with an expected list. Macros generate the handlers; a handler appends "class.method", with its
 * arguments in parentheses when it takes some, to the list behind reports(), and the ones with a
 * boolean result also answer true. recordNatives() empties that list and registers the handlers
 * with the VM, so it has to run before the Java code whose calls are to be seen. The list has no
 * lock, so calls and reads must not overlap on different threads.
 */
#include "tests/host/HostHooks.h"

namespace hosttest {

// Handlers and tests share this one vector through the returned reference, so clearing or changing
// it in a test affects what later reports are added to. It is built on the first call and lives
// until the process ends.
Lines& reports() {
    static Lines lines;
    return lines;
}

namespace {

// A null Java string is written as the word null, which keeps the handlers from converting a null
// reference. A report therefore cannot tell a null argument from the text "null".
std::string text(JNIEnv* env, jstring s) { return s == nullptr ? "null" : JniHelper::javaStringToString(env, s); }

// The two names are used twice: pasted with an underscore they form the C++ function that
// LB_NATIVE looks for, and joined with a dot they form the report. wrKiipKit and
// native_onModalShow give the function wrKiipKit_native_onModalShow.
#define LB_RECORD(cls, name)                                                                                     \
    void JNICALL cls##_##name(JNIEnv*, jclass) { reports().push_back(#cls "." #name); }
// Appends the text argument without quotes or escaping, so "123" gives name(123) and an empty text
// gives name().
#define LB_RECORD_STRING(cls, name)                                                                              \
    void JNICALL cls##_##name(JNIEnv* env, jclass, jstring s) {                                                  \
        reports().push_back(#cls "." #name "(" + text(env, s) + ")");                                           \
    }
// The answer is fixed at JNI_TRUE, so the Java side sees consent each time it asks.
#define LB_RECORD_ASK(cls, name)                                                                                 \
    jboolean JNICALL cls##_##name(JNIEnv*, jclass) {                                                             \
        reports().push_back(#cls "." #name);                                                                     \
        return JNI_TRUE;                                                                                         \
    }
// Combines the argument in the report with the fixed consent; the report is added before the
// answer goes back, so it precedes whatever Java does next.
#define LB_RECORD_ASK_STRING(cls, name)                                                                          \
    jboolean JNICALL cls##_##name(JNIEnv* env, jclass, jstring s) {                                              \
        reports().push_back(#cls "." #name "(" + text(env, s) + ")");                                           \
        return JNI_TRUE;                                                                                         \
    }

// A handler defined in this list takes effect once recordNatives() names it too, with a signature
// that matches the macro used here.
LB_RECORD(wrKiipKit, native_onSaveMomentSucceeded)
LB_RECORD(wrKiipKit, native_onSaveMomentFailed)
LB_RECORD(wrKiipKit, native_onPoptartShow)
LB_RECORD(wrKiipKit, native_onPoptartDismiss)
LB_RECORD(wrKiipKit, native_onNotificationShow)
LB_RECORD(wrKiipKit, native_onNotificationClick)
LB_RECORD(wrKiipKit, native_onNotificationDismiss)
LB_RECORD(wrKiipKit, native_onModalShow)
LB_RECORD(wrKiipKit, native_onModalDismiss)

LB_RECORD_ASK_STRING(wrChartboost, native_shouldRequestInterstitial)
LB_RECORD_ASK_STRING(wrChartboost, native_shouldDisplayInterstitial)
LB_RECORD_STRING(wrChartboost, native_didCacheInterstitial)
LB_RECORD_STRING(wrChartboost, native_didFailToLoadInterstitial)
LB_RECORD_STRING(wrChartboost, native_didDismissInterstitial)
LB_RECORD_STRING(wrChartboost, native_didCloseInterstitial)
LB_RECORD_STRING(wrChartboost, native_didClickInterstitial)
LB_RECORD_ASK(wrChartboost, native_shouldDisplayLoadingViewForMoreApps)
LB_RECORD_ASK(wrChartboost, native_shouldDisplayMoreApps)
LB_RECORD_ASK(wrChartboost, native_shouldRequestInterstitialsInFirstSession)
LB_RECORD(wrChartboost, native_didCacheMoreApps)
LB_RECORD(wrChartboost, native_didFailToLoadMoreApps)
LB_RECORD(wrChartboost, native_didDismissMoreApps)
LB_RECORD(wrChartboost, native_didCloseMoreApps)
LB_RECORD(wrChartboost, native_didClickMoreApps)

LB_RECORD_STRING(wrLeadBolt, native_onAdLoaded)
LB_RECORD_STRING(wrLeadBolt, native_onAdClicked)
LB_RECORD_STRING(wrLeadBolt, native_onAdClosed)
LB_RECORD_STRING(wrLeadBolt, native_onAdCompleted)
LB_RECORD_STRING(wrLeadBolt, native_onAdFailed)
LB_RECORD_STRING(wrLeadBolt, native_onAdAlreadyCompleted)
LB_RECORD_STRING(wrLeadBolt, native_onAdCached)

LB_RECORD(wrFacebook, native_onFacebookShareSucceeded)
LB_RECORD_STRING(wrFacebook, native_onFacebookShareFailed)

void JNICALL wrAlertViewHelper_onButtonClicked(JNIEnv*, jclass, jlong alert, jint button) {
    // Both numbers are written in decimal, so alert 5 and button 1 give
    // "wrAlertViewHelper.onButtonClicked(5, 1)".
    reports().push_back("wrAlertViewHelper.onButtonClicked(" + std::to_string(alert) + ", " + std::to_string(button) + ")");
}

// Builds one registration entry. The casts are needed because JNINativeMethod takes plain char
// pointers and an untyped function pointer; they also hide the handler's type from the compiler,
// so the signature text must agree with its parameters and result by hand.
#define LB_NATIVE(cls, name, signature)                                                                          \
    JNINativeMethod { const_cast<char*>(#name), const_cast<char*>(signature), reinterpret_cast<void*>(&cls##_##name) }

} // namespace

void recordNatives() {
    // Clearing comes first, so reports left by an earlier test do not mix with the new ones.
    reports().clear();
    // S belongs to the LB_RECORD_STRING handlers and SZ to the LB_RECORD_ASK_STRING ones; they
    // differ in the result, void against boolean.
    const char* const S = "(Ljava/lang/String;)V";
    const char* const SZ = "(Ljava/lang/String;)Z";
    // EXPECT_TRUE lets the function go on after a failure, so the remaining classes are still
    // registered and each failing class is reported.
    EXPECT_TRUE(lbtest::registerNatives(
        "com/wrenlib/wrKiipKit",
        {LB_NATIVE(wrKiipKit, native_onSaveMomentSucceeded, "()V"), LB_NATIVE(wrKiipKit, native_onSaveMomentFailed, "()V"),
         LB_NATIVE(wrKiipKit, native_onPoptartShow, "()V"), LB_NATIVE(wrKiipKit, native_onPoptartDismiss, "()V"),
         LB_NATIVE(wrKiipKit, native_onNotificationShow, "()V"), LB_NATIVE(wrKiipKit, native_onNotificationClick, "()V"),
         LB_NATIVE(wrKiipKit, native_onNotificationDismiss, "()V"), LB_NATIVE(wrKiipKit, native_onModalShow, "()V"),
         LB_NATIVE(wrKiipKit, native_onModalDismiss, "()V")}));
    EXPECT_TRUE(lbtest::registerNatives(
        "com/wrenlib/wrChartboost",
        {LB_NATIVE(wrChartboost, native_shouldRequestInterstitial, SZ),
         LB_NATIVE(wrChartboost, native_shouldDisplayInterstitial, SZ),
         LB_NATIVE(wrChartboost, native_didCacheInterstitial, S), LB_NATIVE(wrChartboost, native_didFailToLoadInterstitial, S),
         LB_NATIVE(wrChartboost, native_didDismissInterstitial, S), LB_NATIVE(wrChartboost, native_didCloseInterstitial, S),
         LB_NATIVE(wrChartboost, native_didClickInterstitial, S),
         LB_NATIVE(wrChartboost, native_shouldDisplayLoadingViewForMoreApps, "()Z"),
         LB_NATIVE(wrChartboost, native_shouldDisplayMoreApps, "()Z"),
         LB_NATIVE(wrChartboost, native_shouldRequestInterstitialsInFirstSession, "()Z"),
         LB_NATIVE(wrChartboost, native_didCacheMoreApps, "()V"), LB_NATIVE(wrChartboost, native_didFailToLoadMoreApps, "()V"),
         LB_NATIVE(wrChartboost, native_didDismissMoreApps, "()V"), LB_NATIVE(wrChartboost, native_didCloseMoreApps, "()V"),
         LB_NATIVE(wrChartboost, native_didClickMoreApps, "()V")}));
    EXPECT_TRUE(lbtest::registerNatives(
        "com/wrenlib/wrLeadBolt",
        {LB_NATIVE(wrLeadBolt, native_onAdLoaded, S), LB_NATIVE(wrLeadBolt, native_onAdClicked, S),
         LB_NATIVE(wrLeadBolt, native_onAdClosed, S), LB_NATIVE(wrLeadBolt, native_onAdCompleted, S),
         LB_NATIVE(wrLeadBolt, native_onAdFailed, S), LB_NATIVE(wrLeadBolt, native_onAdAlreadyCompleted, S),
         LB_NATIVE(wrLeadBolt, native_onAdCached, S)}));
    EXPECT_TRUE(lbtest::registerNatives("com/wrenlib/wrFacebook",
                                        {LB_NATIVE(wrFacebook, native_onFacebookShareSucceeded, "()V"),
                                         LB_NATIVE(wrFacebook, native_onFacebookShareFailed, S)}));
    EXPECT_TRUE(lbtest::registerNatives("com/wrenlib/wrAlertViewHelper",
                                        {LB_NATIVE(wrAlertViewHelper, onButtonClicked, "(JI)V")}));
}

} // namespace hosttest
