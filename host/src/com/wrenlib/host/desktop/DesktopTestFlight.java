package com.wrenlib.host.desktop;

import com.wrenlib.wrTestFlight;

/** wrTestFlight on the desktop: the session start appended to the analytics file (the token never). */
final class DesktopTestFlight implements wrTestFlight.Service {
    private final AnalyticsLog log;

    DesktopTestFlight(AnalyticsLog log) {
        this.log = log;
    }

    @Override
    public void startSession(String token) {
        log.append("testflight", "startSession", AnalyticsLog.members());
    }
}
