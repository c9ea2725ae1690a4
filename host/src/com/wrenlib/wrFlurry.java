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
        final Service s = Backends.find(Service.class);
        if (s != null) s.startSession(apiKey);
    }

    public static void setLogEnabled(boolean enabled) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.setLogEnabled(enabled);
    }

    public static void setContinueSessionMillis(long millis) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.setContinueSessionMillis(millis);
    }

    public static void logEvent(String name) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.logEvent(name);
    }

    public static void logEvent(String name, String parameters) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.logEvent(name, parameters);
    }

    public static void logEvent(String name, boolean timed) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.logEvent(name, timed);
    }

    public static void logEvent(String name, String parameters, boolean timed) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.logEvent(name, parameters, timed);
    }

    /** Ends the timed event of that name. */
    public static void endTimedEvent(String name) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.endTimedEvent(name);
    }
}
