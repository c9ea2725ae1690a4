package com.wrenlib.host.desktop;

import com.wrenlib.wrFlurry;

import java.util.Map;

/** wrFlurry on the desktop: every call appended to the analytics file (the API key never). */
final class DesktopFlurry implements wrFlurry.Service {
    private static final String SERVICE = "flurry";
    private final AnalyticsLog log;

    DesktopFlurry(AnalyticsLog log) {
        this.log = log;
    }

    @Override
    public void startSession(String apiKey) {
        log.append(SERVICE, "startSession", AnalyticsLog.members());
    }

    @Override
    public void setLogEnabled(boolean enabled) {
        final Map<String, Object> m = AnalyticsLog.members();
        m.put("enabled", enabled);
        log.append(SERVICE, "setLogEnabled", m);
    }

    @Override
    public void setContinueSessionMillis(long millis) {
        final Map<String, Object> m = AnalyticsLog.members();
        m.put("millis", millis);
        log.append(SERVICE, "setContinueSessionMillis", m);
    }

    @Override
    public void logEvent(String name) {
        event(name, null, false);
    }

    @Override
    public void logEvent(String name, String parameters) {
        event(name, parameters, false);
    }

    @Override
    public void logEvent(String name, boolean timed) {
        event(name, null, timed);
    }

    @Override
    public void logEvent(String name, String parameters, boolean timed) {
        event(name, parameters, timed);
    }

    @Override
    public void endTimedEvent(String name) {
        final Map<String, Object> m = AnalyticsLog.members();
        m.put("event", name);
        log.append(SERVICE, "endTimedEvent", m);
    }

    private void event(String name, String parameters, boolean timed) {
        final Map<String, Object> m = AnalyticsLog.members();
        m.put("event", name);
        m.put("parameters", AnalyticsLog.parameters(parameters));
        m.put("timed", timed);
        log.append(SERVICE, "logEvent", m);
    }
}
