#pragma once

#include <jni.h>

namespace wrenlib {

class wrChartboostDelegate;

// Chartboost interstitials and the more-apps page, through the host's Java class wrChartboost;
// the host's callbacks reach the one delegate. Locations may be null.
class wrChartboost {
public:
    // The one process-wide instance (kept to the end of the process); calls init() each time.
    static wrChartboost* getInstance();
    // Unsets the delegate if it is this one (called when a delegate goes away).
    static void forgetDelegate(wrChartboostDelegate* delegate);

    void setDelegate(wrChartboostDelegate* delegate) { m_delegate = delegate; }
    wrChartboostDelegate* getDelegate() const { return m_delegate; }
    // Nothing to prepare on this platform.
    void init() {}
    void init(const char* appId, const char* appSignature);
    void startSession();
    // Valid until the current autorelease pool drains; null when Java cannot be asked.
    const char* getAppId();
    const char* getAppSignature();
    void setTimeout(int timeout);
    // -1 when Java cannot be asked.
    int getTimeout();
    void cacheInterstitial(const char* location);
    void showInterstitial(const char* location);
    bool hasCachedInterstitial(const char* location);
    void cacheMoreApps();
    void showMoreApps();

private:
    wrChartboost() = default;

    wrChartboostDelegate* m_delegate = nullptr;
};

} // namespace wrenlib

// Natives of the host's wrChartboost, called on the GL thread. Without a delegate the boolean
// ones answer false and the others do nothing.
extern "C" {
JNIEXPORT jboolean JNICALL Java_com_wrenlib_wrChartboost_native_1shouldRequestInterstitial(JNIEnv*, jclass, jstring);
JNIEXPORT jboolean JNICALL Java_com_wrenlib_wrChartboost_native_1shouldDisplayInterstitial(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didCacheInterstitial(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didFailToLoadInterstitial(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didDismissInterstitial(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didCloseInterstitial(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didClickInterstitial(JNIEnv*, jclass, jstring);
JNIEXPORT jboolean JNICALL Java_com_wrenlib_wrChartboost_native_1shouldDisplayLoadingViewForMoreApps(JNIEnv*, jclass);
JNIEXPORT jboolean JNICALL Java_com_wrenlib_wrChartboost_native_1shouldDisplayMoreApps(JNIEnv*, jclass);
JNIEXPORT jboolean JNICALL Java_com_wrenlib_wrChartboost_native_1shouldRequestInterstitialsInFirstSession(JNIEnv*,
                                                                                                          jclass);
JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didCacheMoreApps(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didFailToLoadMoreApps(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didDismissMoreApps(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didCloseMoreApps(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didClickMoreApps(JNIEnv*, jclass);
}
