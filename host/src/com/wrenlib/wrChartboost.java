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
        final Service s = Backends.find(Service.class);
        if (s != null) s.init(appId, appSignature);
    }

    public static void startSession() {
        final Service s = Backends.find(Service.class);
        if (s != null) s.startSession();
    }

    public static String getAppId() {
        final Service s = Backends.find(Service.class);
        return s != null ? s.getAppId() : null;
    }

    public static String getAppSignature() {
        final Service s = Backends.find(Service.class);
        return s != null ? s.getAppSignature() : null;
    }

    public static void setTimeout(int timeout) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.setTimeout(timeout);
    }

    public static int getTimeout() {
        final Service s = Backends.find(Service.class);
        return s != null ? s.getTimeout() : 0;
    }

    public static void cacheInterstitial(String location) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.cacheInterstitial(location);
    }

    public static void showInterstitial(String location) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.showInterstitial(location);
    }

    public static boolean hasCachedInterstitial(String location) {
        final Service s = Backends.find(Service.class);
        return s != null ? s.hasCachedInterstitial(location) : false;
    }

    public static void cacheMoreApps() {
        final Service s = Backends.find(Service.class);
        if (s != null) s.cacheMoreApps();
    }

    public static void showMoreApps() {
        final Service s = Backends.find(Service.class);
        if (s != null) s.showMoreApps();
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
