package com.wrenlib.host.testing;

import com.wrenlib.host.Backends;

/**
 * A host class of every result kind that forwards to the backend like the kit's classes do, so
 * tests can drive the scripted backend's answers, failures and journal through each kind.
 */
public final class Probe {
    private Probe() {}

    public static void notify(String what, long address) {
        Backends.call("Probe", "notify", what, address);
    }

    public static boolean check(String text, boolean flag) {
        return Backends.asBoolean(Backends.call("Probe", "check", text, flag));
    }

    public static int count(String text, int i, long l, float f, double d) {
        return Backends.asInt(Backends.call("Probe", "count", text, i, l, f, d));
    }

    public static long address() {
        return Backends.asLong(Backends.call("Probe", "address"));
    }

    public static float ratio() {
        return Backends.asFloat(Backends.call("Probe", "ratio"));
    }

    public static String name(String key) {
        return Backends.asString(Backends.call("Probe", "name", key));
    }
}
