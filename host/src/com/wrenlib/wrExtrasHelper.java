package com.wrenlib;

import com.wrenlib.host.Backends;

/** Small services of the host: text validation and the platform's busy indicator. */
public final class wrExtrasHelper {
    private wrExtrasHelper() {}

    /** Whether the whole text matches the regular expression (Java's dialect). */
    public static boolean validateWithRegularExpression(String text, String pattern) {
        return Backends.asBoolean(Backends.call("wrExtrasHelper", "validateWithRegularExpression", text, pattern));
    }

    /** A new busy indicator (a spinner with an optional text), shown at once; null when there is none. */
    public static Object createActivityIndicator() {
        return Backends.call("wrExtrasHelper", "createActivityIndicator");
    }

    /** Takes the indicator away for good. */
    public static void removeActivityIndicator(Object indicator) {
        Backends.call("wrExtrasHelper", "removeActivityIndicator", indicator);
    }

    public static void setActivityIndicatorVisibility(Object indicator, boolean visible) {
        Backends.call("wrExtrasHelper", "setActivityIndicatorVisibility", indicator, visible);
    }

    /** The text shown with the spinner; null or empty shows none. */
    public static void setActivityIndicatorText(Object indicator, String text) {
        Backends.call("wrExtrasHelper", "setActivityIndicatorText", indicator, text);
    }
}
