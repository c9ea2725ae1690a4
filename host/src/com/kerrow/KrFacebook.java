package com.kerrow;

import com.wrenlib.host.Backends;

/** The game's Facebook services of the host: a message when sharing cannot start. */
public final class KrFacebook {
    private KrFacebook() {}

    /** What the static methods do, per backend. */
    public interface Service {
        void displayMessage(String message);
    }

    public static void displayMessage(String message) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.displayMessage(message);
    }
}
