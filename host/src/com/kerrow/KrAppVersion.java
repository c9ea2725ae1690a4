package com.kerrow;

import com.wrenlib.host.Backends;

/** The application's version text. */
public final class KrAppVersion {
    private KrAppVersion() {}

    /** What the static methods do, per backend. */
    public interface Service {
        String appVersion();
    }

    public static String appVersion() {
        final Service s = Backends.find(Service.class);
        return s != null ? s.appVersion() : null;
    }
}
