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
        final Service s = Backends.find(Service.class);
        if (s != null) s.notify(what, address);
    }

    public static boolean check(String text, boolean flag) {
        final Service s = Backends.find(Service.class);
        return s != null ? s.check(text, flag) : false;
    }

    public static int count(String text, int i, long l, float f, double d) {
        final Service s = Backends.find(Service.class);
        return s != null ? s.count(text, i, l, f, d) : 0;
    }

    public static long address() {
        final Service s = Backends.find(Service.class);
        return s != null ? s.address() : 0L;
    }

    public static float ratio() {
        final Service s = Backends.find(Service.class);
        return s != null ? s.ratio() : 0.0f;
    }

    public static String name(String key) {
        final Service s = Backends.find(Service.class);
        return s != null ? s.name(key) : null;
    }
}
