package com.wrenlib.host.testing;

/** Plain static methods the bridge tests call: echoes of each argument kind, a failure, a native round trip. */
public final class Echo {
    private static int voidCalls;

    private Echo() {}

    public static String echo(String text) {
        return text;
    }

    /** The text's length in UTF-16 units and in code points, as "units/codePoints". */
    public static String measure(String text) {
        if (text == null) return "null";
        return text.length() + "/" + text.codePointCount(0, text.length());
    }

    /** The code points of the text in hexadecimal, separated by spaces. */
    public static String codePoints(String text) {
        final StringBuilder out = new StringBuilder();
        text.codePoints().forEach(cp -> {
            if (out.length() > 0) out.append(' ');
            out.append(Integer.toHexString(cp));
        });
        return out.toString();
    }

    public static boolean not(boolean value) {
        return !value;
    }

    public static int add(int a, int b) {
        return a + b;
    }

    public static long twice(long value) {
        return value * 2;
    }

    public static float half(float value) {
        return value / 2;
    }

    /** Every argument kind at once, written out. */
    public static String describe(String s, int i, long l, boolean z, float f, double d) {
        return s + "|" + i + "|" + l + "|" + z + "|" + f + "|" + d;
    }

    public static Object makeObject(String text) {
        return new StringBuilder(text);
    }

    public static String objectText(Object object) {
        return String.valueOf(object);
    }

    public static void touch() {
        voidCalls++;
    }

    public static int touches() {
        return voidCalls;
    }

    /** Integer division; throws ArithmeticException for a zero divisor. */
    public static int divide(int a, int b) {
        return a / b;
    }

    /** The text's length; throws NullPointerException for null. */
    public static int lengthOf(String text) {
        return text.length();
    }

    public static int fail() {
        throw new IllegalStateException("Echo.fail");
    }

    public static String failWithText() {
        throw new IllegalStateException("Echo.failWithText");
    }

    /** Returns a non-string object from a method that a caller may take for a string method. */
    public static Object notAString() {
        return Integer.valueOf(7);
    }

    /** Calls back into native code. */
    public static native int nativeTwice(int value);

    public static int callNative(int value) {
        return nativeTwice(value) + 1;
    }
}
