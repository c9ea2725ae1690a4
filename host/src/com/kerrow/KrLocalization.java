package com.kerrow;

import com.wrenlib.host.Backends;

/** The game's localisation services of the host: the device's language. */
public final class KrLocalization {
    private KrLocalization() {}

    /** What the static methods do, per backend. */
    public interface Service {
        String getCurrentLanguage();
    }

    /** The device's language as a lower-case code ("en", "de", "ru"); null when unknown. */
    public static String getCurrentLanguage() {
        final Service s = Backends.find(Service.class);
        return s != null ? s.getCurrentLanguage() : null;
    }
}
