package com.wrenlib.host;

import com.wrenlib.host.desktop.DesktopBackend;

/** The backend in use (the desktop one unless another is set) and the conversions of answers. */
public final class Backends {
    private static volatile Backend current;

    private Backends() {}

    /** The backend in use; the desktop backend when none was set. */
    public static Backend get() {
        Backend b = current;
        if (b == null) {
            synchronized (Backends.class) {
                if (current == null) current = new DesktopBackend();
                b = current;
            }
        }
        return b;
    }

    /** Makes the backend the one in use; null returns to a fresh desktop backend. */
    public static void set(Backend backend) {
        current = backend != null ? backend : new DesktopBackend();
    }

    public static Object call(String className, String method, Object... args) {
        return get().call(className, method, args);
    }

    public static boolean asBoolean(Object answer) {
        return answer instanceof Boolean b && b;
    }

    public static int asInt(Object answer) {
        return answer instanceof Number n ? n.intValue() : 0;
    }

    public static long asLong(Object answer) {
        return answer instanceof Number n ? n.longValue() : 0L;
    }

    public static float asFloat(Object answer) {
        return answer instanceof Number n ? n.floatValue() : 0.0f;
    }

    public static String asString(Object answer) {
        return answer instanceof String s ? s : null;
    }
}
