package com.wrenlib;

import com.wrenlib.host.Backends;
import com.wrenlib.host.Setting;

/** TestFlight: a session of a test build. */
public final class wrTestFlight {
    private wrTestFlight() {}

    /** What the static methods do, per backend. */
    public interface Service {
        void startSession(@Setting("KrTestFlightAppToken") String token);
    }

    public static void startSession(String token) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.startSession(token);
    }
}
