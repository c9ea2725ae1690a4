package com.wrenlib;

import com.wrenlib.host.Backends;
import com.wrenlib.host.Setting;

/** Kiip reward moments; what Kiip presents reaches native code through the natives below, on the GL thread. */
public final class wrKiipKit {
    private wrKiipKit() {}

    /** What the static methods do, per backend. */
    public interface Service {
        void init(@Setting("KrKiipAppKey") String appKey, @Setting("KrKiipAppSecret") String appSecret);

        void saveMoment(String momentId);

        void saveMoment(String momentId, float value);
    }

    public static void init(String appKey, String appSecret) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.init(appKey, appSecret);
    }

    public static void saveMoment(String momentId) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.saveMoment(momentId);
    }

    public static void saveMoment(String momentId, float value) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.saveMoment(momentId, value);
    }

    public static native void native_onSaveMomentSucceeded();

    public static native void native_onSaveMomentFailed();

    public static native void native_onPoptartShow();

    public static native void native_onPoptartDismiss();

    public static native void native_onNotificationShow();

    public static native void native_onNotificationClick();

    public static native void native_onNotificationDismiss();

    public static native void native_onModalShow();

    public static native void native_onModalDismiss();
}
