package com.wrenlib.host.desktop;

import java.util.regex.Pattern;

/** wrExtrasHelper on the desktop. */
final class DesktopExtrasHelper implements DesktopBackend.Service {
    @Override
    public Object call(String method, Object[] args) {
        switch (method) {
            case "validateWithRegularExpression":
                return validateWithRegularExpression((String) args[0], (String) args[1]);
            default:
                throw new UnsupportedOperationException("wrExtrasHelper." + method);
        }
    }

    /** Whether the whole text matches the pattern; false for a null or malformed pattern. */
    static boolean validateWithRegularExpression(String text, String pattern) {
        if (text == null || pattern == null) return false;
        try {
            return Pattern.matches(pattern, text);
        } catch (RuntimeException | StackOverflowError e) {
            return false;
        }
    }
}
