package com.wrenlib;

import com.wrenlib.host.Backends;
import com.wrenlib.host.Setting;

/**
 * LeadBolt overlays: one per ad section, named by the handler id that createOverlay answers. The
 * SDK's callbacks name the section and reach native code through the natives below, on the GL
 * thread.
 */
public final class wrLeadBolt {
    private wrLeadBolt() {}

    /** What the static methods do, per backend. */
    public interface Service {
        void init();

        void clean();

        int createOverlay(@Setting("KrLeadBoltSectionId") String sectionId);

        boolean removeOverlay(int handlerId);

        void cacheAd(int handlerId);

        void showAd(int handlerId);

        void hideAd(int handlerId);

        void pauseAd(int handlerId);

        void resumeAd(int handlerId);
    }

    public static void init() {
        Backends.of(Service.class).init();
    }

    public static void clean() {
        Backends.of(Service.class).clean();
    }

    /** A new overlay for the section; its handler id, negative on failure. */
    public static int createOverlay(String sectionId) {
        return Backends.of(Service.class).createOverlay(sectionId);
    }

    public static boolean removeOverlay(int handlerId) {
        return Backends.of(Service.class).removeOverlay(handlerId);
    }

    public static void cacheAd(int handlerId) {
        Backends.of(Service.class).cacheAd(handlerId);
    }

    public static void showAd(int handlerId) {
        Backends.of(Service.class).showAd(handlerId);
    }

    public static void hideAd(int handlerId) {
        Backends.of(Service.class).hideAd(handlerId);
    }

    public static void pauseAd(int handlerId) {
        Backends.of(Service.class).pauseAd(handlerId);
    }

    public static void resumeAd(int handlerId) {
        Backends.of(Service.class).resumeAd(handlerId);
    }

    public static native void native_onAdLoaded(String sectionId);

    public static native void native_onAdClicked(String sectionId);

    public static native void native_onAdClosed(String sectionId);

    public static native void native_onAdCompleted(String sectionId);

    public static native void native_onAdFailed(String sectionId);

    public static native void native_onAdAlreadyCompleted(String sectionId);

    public static native void native_onAdCached(String sectionId);
}
