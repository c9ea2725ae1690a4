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
        final Service s = Backends.find(Service.class);
        if (s != null) s.init();
    }

    public static void clean() {
        final Service s = Backends.find(Service.class);
        if (s != null) s.clean();
    }

    /** A new overlay for the section; its handler id, negative on failure. */
    public static int createOverlay(String sectionId) {
        final Service s = Backends.find(Service.class);
        return s != null ? s.createOverlay(sectionId) : 0;
    }

    public static boolean removeOverlay(int handlerId) {
        final Service s = Backends.find(Service.class);
        return s != null ? s.removeOverlay(handlerId) : false;
    }

    public static void cacheAd(int handlerId) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.cacheAd(handlerId);
    }

    public static void showAd(int handlerId) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.showAd(handlerId);
    }

    public static void hideAd(int handlerId) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.hideAd(handlerId);
    }

    public static void pauseAd(int handlerId) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.pauseAd(handlerId);
    }

    public static void resumeAd(int handlerId) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.resumeAd(handlerId);
    }

    public static native void native_onAdLoaded(String sectionId);

    public static native void native_onAdClicked(String sectionId);

    public static native void native_onAdClosed(String sectionId);

    public static native void native_onAdCompleted(String sectionId);

    public static native void native_onAdFailed(String sectionId);

    public static native void native_onAdAlreadyCompleted(String sectionId);

    public static native void native_onAdCached(String sectionId);
}
