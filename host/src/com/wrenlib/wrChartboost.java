package com.wrenlib;

import com.wrenlib.host.Backends;
import com.wrenlib.host.Setting;

/**
 * Chartboost interstitials and the more-apps page. The SDK's callbacks reach native code through
 * the natives below, on the GL thread; the boolean ones ask native code for permission.
 */
public final class wrChartboost {
    private wrChartboost() {}

    /** What the static methods do, per backend. */
    public interface Service {
        void init(@Setting("KrChartboostAppId") String appId,
                  @Setting("KrChartboostAppSignature") String appSignature);

        void startSession();

        @Setting("KrChartboostAppId")
        String getAppId();

        @Setting("KrChartboostAppSignature")
        String getAppSignature();

        void setTimeout(int timeout);

        int getTimeout();

        void cacheInterstitial(String location);

        void showInterstitial(String location);

        boolean hasCachedInterstitial(String location);

        void cacheMoreApps();

        void showMoreApps();
    }

    public static void init(String appId, String appSignature) {
        Backends.of(Service.class).init(appId, appSignature);
    }

    public static void startSession() {
        Backends.of(Service.class).startSession();
    }

    public static String getAppId() {
        return Backends.of(Service.class).getAppId();
    }

    public static String getAppSignature() {
        return Backends.of(Service.class).getAppSignature();
    }

    public static void setTimeout(int timeout) {
        Backends.of(Service.class).setTimeout(timeout);
    }

    public static int getTimeout() {
        return Backends.of(Service.class).getTimeout();
    }

    public static void cacheInterstitial(String location) {
        Backends.of(Service.class).cacheInterstitial(location);
    }

    public static void showInterstitial(String location) {
        Backends.of(Service.class).showInterstitial(location);
    }

    public static boolean hasCachedInterstitial(String location) {
        return Backends.of(Service.class).hasCachedInterstitial(location);
    }

    public static void cacheMoreApps() {
        Backends.of(Service.class).cacheMoreApps();
    }

    public static void showMoreApps() {
        Backends.of(Service.class).showMoreApps();
    }

    public static native boolean native_shouldRequestInterstitial(String location);

    public static native boolean native_shouldDisplayInterstitial(String location);

    public static native void native_didCacheInterstitial(String location);

    public static native void native_didFailToLoadInterstitial(String location);

    public static native void native_didDismissInterstitial(String location);

    public static native void native_didCloseInterstitial(String location);

    public static native void native_didClickInterstitial(String location);

    public static native boolean native_shouldDisplayLoadingViewForMoreApps();

    public static native boolean native_shouldDisplayMoreApps();

    public static native boolean native_shouldRequestInterstitialsInFirstSession();

    public static native void native_didCacheMoreApps();

    public static native void native_didFailToLoadMoreApps();

    public static native void native_didDismissMoreApps();

    public static native void native_didCloseMoreApps();

    public static native void native_didClickMoreApps();
}
