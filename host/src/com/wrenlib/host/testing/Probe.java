package com.wrenlib.host.testing;

import com.wrenlib.host.Backends;

/**
 * A host class of every result kind that forwards to the backend like the kit's classes do, so
 * tests can drive the scripted backend's answers, failures and journal through each kind.
 */
public final class Probe {
    private Probe() {}

    /** What the static methods do, per backend. */
    public interface Service {
        void notify(String what, long address);

        boolean check(String text, boolean flag);

        int count(String text, int i, long l, float f, double d);

        long address();

        float ratio();

        String name(String key);
    }

    public static void notify(String what, long address) {
        Backends.of(Service.class).notify(what, address);
    }

    public static boolean check(String text, boolean flag) {
        return Backends.of(Service.class).check(text, flag);
    }

    public static int count(String text, int i, long l, float f, double d) {
        return Backends.of(Service.class).count(text, i, l, f, d);
    }

    public static long address() {
        return Backends.of(Service.class).address();
    }

    public static float ratio() {
        return Backends.of(Service.class).ratio();
    }

    public static String name(String key) {
        return Backends.of(Service.class).name(key);
    }
}
