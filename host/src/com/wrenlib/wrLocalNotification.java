package com.wrenlib;

import com.wrenlib.host.Backends;

/** Reminders the system shows later, scheduled and cancelled by an integer id. */
public final class wrLocalNotification {
    private wrLocalNotification() {}

    /** What the static methods do, per backend. */
    public interface Service {
        void scheduleLocalNotification(int id, String title, String message, float delaySeconds);

        void cancelLocalNotification(int id);
    }

    /** Shows the (localised) title and message after the delay; the same id replaces an earlier one. */
    public static void scheduleLocalNotification(int id, String title, String message, float delaySeconds) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.scheduleLocalNotification(id, title, message, delaySeconds);
    }

    public static void cancelLocalNotification(int id) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.cancelLocalNotification(id);
    }
}
