package com.wrenlib.host;

/** The backend in use and the typed access the host classes forward through. */
public final class Backends {
    private static volatile Backend current;

    private Backends() {}

    /** The backend in use; a desktop backend with the default configuration when none was set. */
    public static Backend get() {
        Backend b = current;
        if (b == null) {
            synchronized (Backends.class) {
                if (current == null) current = Host.defaultBackend();
                b = current;
            }
        }
        return b;
    }

    /** Makes the backend the one in use; null returns to the default desktop backend. */
    public static void set(Backend backend) {
        current = backend;
    }

    /**
     * The service of the backend in use; null when it has none, and then the host class answers
     * the neutral value itself (no stand-in object needs making: start-up calls many services
     * once).
     */
    public static <T> T find(Class<T> type) {
        return get().service(type);
    }
}
