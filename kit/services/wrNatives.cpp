#include "kit/services/wrNatives.h"

#include "engine/platform/JniHelper.h"
#include "kit/services/wrAlertViewImpl.h"
#include "kit/services/wrApplication.h"
#include "kit/services/wrChartboost.h"
#include "kit/services/wrFacebookImpl.h"
#include "kit/services/wrKiipKitImpl.h"
#include "kit/services/wrLeadBoltHelper.h"

#include <iterator>

namespace wrenlib {

namespace {

JNINativeMethod method(const char* name, const char* signature, void* fn) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), fn};
}

template <typename F>
void* fn(F* function) {
    return reinterpret_cast<void*>(function);
}

template <std::size_t N>
bool bind(JNIEnv* env, const char* className, const JNINativeMethod (&methods)[N]) {
    return engine::JniHelper::registerNatives(env, className, methods, static_cast<int>(N));
}

} // namespace

bool registerKitNatives(JNIEnv* env) {
    bool ok = true;
    const JNINativeMethod alertView[] = {
        method("onButtonClicked", "(JI)V", reinterpret_cast<void*>(&Java_com_wrenlib_wrAlertViewHelper_onButtonClicked)),
    };
    ok = engine::JniHelper::registerNatives(env, "com/wrenlib/wrAlertViewHelper", alertView,
                                            static_cast<int>(std::size(alertView))) && ok;
    const JNINativeMethod activity[] = {
        method("native_applicationDidBecomeActive", "()V",
               reinterpret_cast<void*>(&Java_com_wrenlib_wrActivity_native_1applicationDidBecomeActive)),
        method("native_applicationWillResignActive", "()V",
               reinterpret_cast<void*>(&Java_com_wrenlib_wrActivity_native_1applicationWillResignActive)),
        method("native_onBackPressed", "()Z", reinterpret_cast<void*>(&Java_com_wrenlib_wrActivity_native_1onBackPressed)),
    };
    ok = engine::JniHelper::registerNatives(env, "com/wrenlib/wrActivity", activity,
                                            static_cast<int>(std::size(activity))) && ok;

    const char* const kSection = "(Ljava/lang/String;)V";
    const JNINativeMethod leadBolt[] = {
        method("native_onAdLoaded", kSection, fn(&Java_com_wrenlib_wrLeadBolt_native_1onAdLoaded)),
        method("native_onAdClicked", kSection, fn(&Java_com_wrenlib_wrLeadBolt_native_1onAdClicked)),
        method("native_onAdClosed", kSection, fn(&Java_com_wrenlib_wrLeadBolt_native_1onAdClosed)),
        method("native_onAdCompleted", kSection, fn(&Java_com_wrenlib_wrLeadBolt_native_1onAdCompleted)),
        method("native_onAdFailed", kSection, fn(&Java_com_wrenlib_wrLeadBolt_native_1onAdFailed)),
        method("native_onAdAlreadyCompleted", kSection, fn(&Java_com_wrenlib_wrLeadBolt_native_1onAdAlreadyCompleted)),
        method("native_onAdCached", kSection, fn(&Java_com_wrenlib_wrLeadBolt_native_1onAdCached)),
    };
    ok = bind(env, "com/wrenlib/wrLeadBolt", leadBolt) && ok;

    const char* const kLocation = "(Ljava/lang/String;)V";
    const char* const kLocationQuery = "(Ljava/lang/String;)Z";
    const JNINativeMethod chartboost[] = {
        method("native_shouldRequestInterstitial", kLocationQuery,
               fn(&Java_com_wrenlib_wrChartboost_native_1shouldRequestInterstitial)),
        method("native_shouldDisplayInterstitial", kLocationQuery,
               fn(&Java_com_wrenlib_wrChartboost_native_1shouldDisplayInterstitial)),
        method("native_didCacheInterstitial", kLocation, fn(&Java_com_wrenlib_wrChartboost_native_1didCacheInterstitial)),
        method("native_didFailToLoadInterstitial", kLocation,
               fn(&Java_com_wrenlib_wrChartboost_native_1didFailToLoadInterstitial)),
        method("native_didDismissInterstitial", kLocation,
               fn(&Java_com_wrenlib_wrChartboost_native_1didDismissInterstitial)),
        method("native_didCloseInterstitial", kLocation, fn(&Java_com_wrenlib_wrChartboost_native_1didCloseInterstitial)),
        method("native_didClickInterstitial", kLocation, fn(&Java_com_wrenlib_wrChartboost_native_1didClickInterstitial)),
        method("native_shouldDisplayLoadingViewForMoreApps", "()Z",
               fn(&Java_com_wrenlib_wrChartboost_native_1shouldDisplayLoadingViewForMoreApps)),
        method("native_shouldDisplayMoreApps", "()Z", fn(&Java_com_wrenlib_wrChartboost_native_1shouldDisplayMoreApps)),
        method("native_shouldRequestInterstitialsInFirstSession", "()Z",
               fn(&Java_com_wrenlib_wrChartboost_native_1shouldRequestInterstitialsInFirstSession)),
        method("native_didCacheMoreApps", "()V", fn(&Java_com_wrenlib_wrChartboost_native_1didCacheMoreApps)),
        method("native_didFailToLoadMoreApps", "()V", fn(&Java_com_wrenlib_wrChartboost_native_1didFailToLoadMoreApps)),
        method("native_didDismissMoreApps", "()V", fn(&Java_com_wrenlib_wrChartboost_native_1didDismissMoreApps)),
        method("native_didCloseMoreApps", "()V", fn(&Java_com_wrenlib_wrChartboost_native_1didCloseMoreApps)),
        method("native_didClickMoreApps", "()V", fn(&Java_com_wrenlib_wrChartboost_native_1didClickMoreApps)),
    };
    ok = bind(env, "com/wrenlib/wrChartboost", chartboost) && ok;

    const JNINativeMethod facebook[] = {
        method("native_onFacebookShareSucceeded", "()V", fn(&Java_com_wrenlib_wrFacebook_native_1onFacebookShareSucceeded)),
        method("native_onFacebookShareFailed", "(Ljava/lang/String;)V",
               fn(&Java_com_wrenlib_wrFacebook_native_1onFacebookShareFailed)),
    };
    ok = bind(env, "com/wrenlib/wrFacebook", facebook) && ok;

    const JNINativeMethod kiip[] = {
        method("native_onSaveMomentSucceeded", "()V", fn(&Java_com_wrenlib_wrKiipKit_native_1onSaveMomentSucceeded)),
        method("native_onSaveMomentFailed", "()V", fn(&Java_com_wrenlib_wrKiipKit_native_1onSaveMomentFailed)),
        method("native_onPoptartShow", "()V", fn(&Java_com_wrenlib_wrKiipKit_native_1onPoptartShow)),
        method("native_onPoptartDismiss", "()V", fn(&Java_com_wrenlib_wrKiipKit_native_1onPoptartDismiss)),
        method("native_onNotificationShow", "()V", fn(&Java_com_wrenlib_wrKiipKit_native_1onNotificationShow)),
        method("native_onNotificationClick", "()V", fn(&Java_com_wrenlib_wrKiipKit_native_1onNotificationClick)),
        method("native_onNotificationDismiss", "()V", fn(&Java_com_wrenlib_wrKiipKit_native_1onNotificationDismiss)),
        method("native_onModalShow", "()V", fn(&Java_com_wrenlib_wrKiipKit_native_1onModalShow)),
        method("native_onModalDismiss", "()V", fn(&Java_com_wrenlib_wrKiipKit_native_1onModalDismiss)),
    };
    ok = bind(env, "com/wrenlib/wrKiipKit", kiip) && ok;
    return ok;
}

} // namespace wrenlib
