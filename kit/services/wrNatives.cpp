/*
 * Binds C++ functions to the native methods of six Java classes, with one table and one
 * registration per class. Each entry joins a Java method name, its JNI type descriptor and the
 * address of the function to run. The results are gathered in one flag, so a class that fails does
 * not stop those after it. The Java declarations, the descriptors and the functions' parameters
 * have to change together.
 */
#include "kit/services/wrNatives.h"

#include "engine/platform/JniHelper.h"
#include "kit/services/wrAlertViewImpl.h"
#include "kit/services/wrApplication.h"
#include "kit/services/wrChartboost.h"
#include "kit/services/wrFacebookImpl.h"
#include "kit/services/wrKiipKitImpl.h"
#include "kit/services/wrLeadBoltHelper.h"

namespace wrenlib {

bool registerKitNatives(JNIEnv* env) {
    using engine::JniHelper;
    // Starts true and can only turn false: once a registration has failed, later successes leave
    // it so.
    bool ok = true;
    // In a descriptor the parentheses hold the parameter types and the return type follows: (JI)V
    // takes a 64-bit long and an int and returns nothing.
    const JNINativeMethod alertView[] = {
        JniHelper::nativeMethod("onButtonClicked", "(JI)V",
                                &Java_com_wrenlib_wrAlertViewHelper_onButtonClicked),
    };
    // The call must stand to the left of &&: with ok first, an earlier failure would short-circuit
    // the expression and leave this class unregistered.
    ok = JniHelper::registerNatives(env, "com/wrenlib/wrAlertViewHelper", alertView) && ok;
    // The Java names hold a plain underscore, while the C++ names write it as _1, the JNI escape,
    // because a bare underscore there separates package, class and method. native_onBackPressed
    // ends in Z, so it returns a boolean to Java; the two others return nothing.
    const JNINativeMethod activity[] = {
        JniHelper::nativeMethod("native_applicationDidBecomeActive", "()V",
                                &Java_com_wrenlib_wrActivity_native_1applicationDidBecomeActive),
        JniHelper::nativeMethod("native_applicationWillResignActive", "()V",
                                &Java_com_wrenlib_wrActivity_native_1applicationWillResignActive),
        JniHelper::nativeMethod("native_onBackPressed", "()Z",
                                &Java_com_wrenlib_wrActivity_native_1onBackPressed),
    };
    ok = JniHelper::registerNatives(env, "com/wrenlib/wrActivity", activity) && ok;

    // One string argument and no result: all seven natives below share this descriptor, and their
    // jstring parameter is the section id.
    const char* const kSection = "(Ljava/lang/String;)V";
    // An event added to the Java class needs an entry here and a function to point to; these
    // functions take a jclass, which is what JNI passes for static methods.
    const JNINativeMethod leadBolt[] = {
        JniHelper::nativeMethod("native_onAdLoaded", kSection,
                                &Java_com_wrenlib_wrLeadBolt_native_1onAdLoaded),
        JniHelper::nativeMethod("native_onAdClicked", kSection,
                                &Java_com_wrenlib_wrLeadBolt_native_1onAdClicked),
        JniHelper::nativeMethod("native_onAdClosed", kSection,
                                &Java_com_wrenlib_wrLeadBolt_native_1onAdClosed),
        JniHelper::nativeMethod("native_onAdCompleted", kSection,
                                &Java_com_wrenlib_wrLeadBolt_native_1onAdCompleted),
        JniHelper::nativeMethod("native_onAdFailed", kSection,
                                &Java_com_wrenlib_wrLeadBolt_native_1onAdFailed),
        JniHelper::nativeMethod("native_onAdAlreadyCompleted", kSection,
                                &Java_com_wrenlib_wrLeadBolt_native_1onAdAlreadyCompleted),
        JniHelper::nativeMethod("native_onAdCached", kSection,
                                &Java_com_wrenlib_wrLeadBolt_native_1onAdCached),
    };
    // JNI finds a Java method by name and descriptor together, so an overload or a changed
    // parameter type needs its own matching entry.
    ok = JniHelper::registerNatives(env, "com/wrenlib/wrLeadBolt", leadBolt) && ok;

    const char* const kLocation = "(Ljava/lang/String;)V";
    const char* const kLocationQuery = "(Ljava/lang/String;)Z";
    // The interstitial natives up to native_didClickInterstitial carry a location string; the rest
    // have no argument, so their parentheses are empty. Five entries return a boolean answer to
    // Java and the other ten return nothing.
    const JNINativeMethod chartboost[] = {
        JniHelper::nativeMethod("native_shouldRequestInterstitial", kLocationQuery,
                                &Java_com_wrenlib_wrChartboost_native_1shouldRequestInterstitial),
        JniHelper::nativeMethod("native_shouldDisplayInterstitial", kLocationQuery,
                                &Java_com_wrenlib_wrChartboost_native_1shouldDisplayInterstitial),
        JniHelper::nativeMethod("native_didCacheInterstitial", kLocation,
                                &Java_com_wrenlib_wrChartboost_native_1didCacheInterstitial),
        JniHelper::nativeMethod("native_didFailToLoadInterstitial", kLocation,
                                &Java_com_wrenlib_wrChartboost_native_1didFailToLoadInterstitial),
        JniHelper::nativeMethod("native_didDismissInterstitial", kLocation,
                                &Java_com_wrenlib_wrChartboost_native_1didDismissInterstitial),
        JniHelper::nativeMethod("native_didCloseInterstitial", kLocation,
                                &Java_com_wrenlib_wrChartboost_native_1didCloseInterstitial),
        JniHelper::nativeMethod("native_didClickInterstitial", kLocation,
                                &Java_com_wrenlib_wrChartboost_native_1didClickInterstitial),
        JniHelper::nativeMethod("native_shouldDisplayLoadingViewForMoreApps", "()Z",
                                &Java_com_wrenlib_wrChartboost_native_1shouldDisplayLoadingViewForMoreApps),
        JniHelper::nativeMethod("native_shouldDisplayMoreApps", "()Z",
                                &Java_com_wrenlib_wrChartboost_native_1shouldDisplayMoreApps),
        JniHelper::nativeMethod("native_shouldRequestInterstitialsInFirstSession", "()Z",
                                &Java_com_wrenlib_wrChartboost_native_1shouldRequestInterstitialsInFirstSession),
        JniHelper::nativeMethod("native_didCacheMoreApps", "()V",
                                &Java_com_wrenlib_wrChartboost_native_1didCacheMoreApps),
        JniHelper::nativeMethod("native_didFailToLoadMoreApps", "()V",
                                &Java_com_wrenlib_wrChartboost_native_1didFailToLoadMoreApps),
        JniHelper::nativeMethod("native_didDismissMoreApps", "()V",
                                &Java_com_wrenlib_wrChartboost_native_1didDismissMoreApps),
        JniHelper::nativeMethod("native_didCloseMoreApps", "()V",
                                &Java_com_wrenlib_wrChartboost_native_1didCloseMoreApps),
        JniHelper::nativeMethod("native_didClickMoreApps", "()V",
                                &Java_com_wrenlib_wrChartboost_native_1didClickMoreApps),
    };
    ok = JniHelper::registerNatives(env, "com/wrenlib/wrChartboost", chartboost) && ok;

    // Only the failure carries a string; success has no argument, so the two descriptors differ.
    const JNINativeMethod facebook[] = {
        JniHelper::nativeMethod("native_onFacebookShareSucceeded", "()V",
                                &Java_com_wrenlib_wrFacebook_native_1onFacebookShareSucceeded),
        JniHelper::nativeMethod("native_onFacebookShareFailed", "(Ljava/lang/String;)V",
                                &Java_com_wrenlib_wrFacebook_native_1onFacebookShareFailed),
    };
    ok = JniHelper::registerNatives(env, "com/wrenlib/wrFacebook", facebook) && ok;

    // None of these nine takes an argument or returns a value, so Java passes on only the fact
    // that the event happened.
    const JNINativeMethod kiip[] = {
        JniHelper::nativeMethod("native_onSaveMomentSucceeded", "()V",
                                &Java_com_wrenlib_wrKiipKit_native_1onSaveMomentSucceeded),
        JniHelper::nativeMethod("native_onSaveMomentFailed", "()V",
                                &Java_com_wrenlib_wrKiipKit_native_1onSaveMomentFailed),
        JniHelper::nativeMethod("native_onPoptartShow", "()V",
                                &Java_com_wrenlib_wrKiipKit_native_1onPoptartShow),
        JniHelper::nativeMethod("native_onPoptartDismiss", "()V",
                                &Java_com_wrenlib_wrKiipKit_native_1onPoptartDismiss),
        JniHelper::nativeMethod("native_onNotificationShow", "()V",
                                &Java_com_wrenlib_wrKiipKit_native_1onNotificationShow),
        JniHelper::nativeMethod("native_onNotificationClick", "()V",
                                &Java_com_wrenlib_wrKiipKit_native_1onNotificationClick),
        JniHelper::nativeMethod("native_onNotificationDismiss", "()V",
                                &Java_com_wrenlib_wrKiipKit_native_1onNotificationDismiss),
        JniHelper::nativeMethod("native_onModalShow", "()V", &Java_com_wrenlib_wrKiipKit_native_1onModalShow),
        JniHelper::nativeMethod("native_onModalDismiss", "()V",
                                &Java_com_wrenlib_wrKiipKit_native_1onModalDismiss),
    };
    ok = JniHelper::registerNatives(env, "com/wrenlib/wrKiipKit", kiip) && ok;
    // True only when all six registrations succeeded; it does not tell which class failed.
    return ok;
}

} // namespace wrenlib
