package com.wrenlib.host;

import java.util.regex.Pattern;

/** The text check behind wrExtrasHelper.validateWithRegularExpression, shared by every backend. */
public final class RegularExpressions {
    private RegularExpressions() {}

    /** Whether the whole text matches the pattern; false for a null or malformed pattern. */
    public static boolean matchesWhole(String text, String pattern) {
        if (text == null || pattern == null) return false;
        try {
            return Pattern.matches(pattern, text);
        } catch (RuntimeException | StackOverflowError e) {
            return false;
        }
    }
}
