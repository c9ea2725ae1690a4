package com.wrenlib;

import com.wrenlib.host.Backends;
import com.wrenlib.host.Setting;

/** Flurry analytics: a session and named events, their parameters as JSON text (empty for none). */
public final class wrFlurry {
    private wrFlurry() {}

    /** What the static methods do, per backend. */
    public interface Service {
        void startSession(@Setting("KrFlurryApiKey") String apiKey);

        void setLogEnabled(boolean enabled);

        void setContinueSessionMillis(long millis);

        void logEvent(String name);

        void logEvent(String name, String parameters);

        void logEvent(String name, boolean timed);

        void logEvent(String name, String parameters, boolean timed);

        void endTimedEvent(String name);
    }

    public static void startSession(String apiKey) {
        Backends.of(Service.class).startSession(apiKey);
    }

    public static void setLogEnabled(boolean enabled) {
        Backends.of(Service.class).setLogEnabled(enabled);
    }

    public static void setContinueSessionMillis(long millis) {
        Backends.of(Service.class).setContinueSessionMillis(millis);
    }

    public static void logEvent(String name) {
        Backends.of(Service.class).logEvent(name);
    }

    public static void logEvent(String name, String parameters) {
        Backends.of(Service.class).logEvent(name, parameters);
    }

    public static void logEvent(String name, boolean timed) {
        Backends.of(Service.class).logEvent(name, timed);
    }

    public static void logEvent(String name, String parameters, boolean timed) {
        Backends.of(Service.class).logEvent(name, parameters, timed);
    }

    /** Ends the timed event of that name. */
    public static void endTimedEvent(String name) {
        Backends.of(Service.class).endTimedEvent(name);
    }
}
