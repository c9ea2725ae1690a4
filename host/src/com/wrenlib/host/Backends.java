package com.wrenlib.host;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Proxy;
import java.util.concurrent.ConcurrentHashMap;

/** The backend in use and the typed access the host classes forward through. */
public final class Backends {
    private static volatile Backend current;
    private static final ConcurrentHashMap<Class<?>, Object> neutral = new ConcurrentHashMap<>();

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

    /** The service of the backend in use; never null (a missing one answers neutral values). */
    public static <T> T of(Class<T> type) {
        final T service = get().service(type);
        return service != null ? service : neutral(type);
    }

    /** An implementation of the service that does nothing and answers neutral values. */
    public static <T> T neutral(Class<T> type) {
        final Object proxy = neutral.computeIfAbsent(type, t -> {
            final InvocationHandler handler = (p, method, args) -> {
                if (method.getDeclaringClass() == Object.class) return ServiceCall.objectMethod(p, method, args);
                return Neutral.of(method.getReturnType());
            };
            return Proxy.newProxyInstance(t.getClassLoader(), new Class<?>[] {t}, handler);
        });
        return type.cast(proxy);
    }
}
