package com.wrenlib;

import com.wrenlib.host.Backends;

/** Opens links (the store page) outside the game. */
public final class wrUrl {
    private wrUrl() {}

    /** What the static methods do, per backend. */
    public interface Service {
        void openUrl(String url);
    }

    public static void openUrl(String url) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.openUrl(url);
    }
}
