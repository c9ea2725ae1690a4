package com.wrenlib;

import com.wrenlib.host.Backends;

/** Small services of the host: text validation and the platform's busy indicator. */
public final class wrExtrasHelper {
    private wrExtrasHelper() {}

    /** What the static methods do, per backend. */
    public interface Service {
        boolean validateWithRegularExpression(String text, String pattern);

        Object createActivityIndicator();

        void removeActivityIndicator(Object indicator);

        void setActivityIndicatorVisibility(Object indicator, boolean visible);

        void setActivityIndicatorText(Object indicator, String text);
    }

    /** Whether the whole text matches the regular expression (Java's dialect). */
    public static boolean validateWithRegularExpression(String text, String pattern) {
        final Service s = Backends.find(Service.class);
        return s != null ? s.validateWithRegularExpression(text, pattern) : false;
    }

    /** A new busy indicator (a spinner with an optional text), shown at once; null when there is none. */
    public static Object createActivityIndicator() {
        final Service s = Backends.find(Service.class);
        return s != null ? s.createActivityIndicator() : null;
    }

    /** Takes the indicator away for good. */
    public static void removeActivityIndicator(Object indicator) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.removeActivityIndicator(indicator);
    }

    public static void setActivityIndicatorVisibility(Object indicator, boolean visible) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.setActivityIndicatorVisibility(indicator, visible);
    }

    /** The text shown with the spinner; null or empty shows none. */
    public static void setActivityIndicatorText(Object indicator, String text) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.setActivityIndicatorText(indicator, text);
    }
}
