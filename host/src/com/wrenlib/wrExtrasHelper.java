package com.wrenlib;

import com.wrenlib.host.Backends;

/** Small services of the host: text validation. */
public final class wrExtrasHelper {
    private wrExtrasHelper() {}

    /** Whether the whole text matches the regular expression (Java's dialect). */
    public static boolean validateWithRegularExpression(String text, String pattern) {
        return Backends.asBoolean(Backends.call("wrExtrasHelper", "validateWithRegularExpression", text, pattern));
    }
}
