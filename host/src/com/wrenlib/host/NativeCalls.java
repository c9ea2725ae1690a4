package com.wrenlib.host;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.List;

/**
 * Native entries of the host classes named by text, as a script names them ("wrKiipKit",
 * "native_onModalShow", arguments as JSON values), made into calls for the GL thread's queue.
 */
public final class NativeCalls {
    private static final String[] PACKAGES = {"com.wrenlib.", "com.kerrow."};

    private NativeCalls() {}

    /**
     * The call of the native entry with the arguments (JSON values: strings or null for String,
     * numbers for int, long and float, true/false for boolean).
     *
     * @throws IllegalArgumentException when no host class has such a native entry, or an
     *     argument does not fit it
     */
    public static Runnable prepare(String className, String method, List<?> args) {
        final List<?> given = args != null ? args : List.of();
        final Method entry = find(className, method, given.size());
        final Class<?>[] types = entry.getParameterTypes();
        final Object[] values = new Object[types.length];
        for (int i = 0; i < types.length; i++) values[i] = convert(given.get(i), types[i], className + "." + method, i);
        return () -> {
            try {
                entry.invoke(null, values);
            } catch (InvocationTargetException e) {
                System.err.println("host: the native " + className + "." + method + " failed: " + e.getCause());
            } catch (IllegalAccessException e) {
                System.err.println("host: the native " + className + "." + method + " cannot be called: " + e);
            }
        };
    }

    private static Method find(String className, String method, int arity) {
        if (className == null || className.isEmpty() || className.indexOf('.') >= 0) {
            throw new IllegalArgumentException("no host class \"" + className + "\"");
        }
        for (String pkg : PACKAGES) {
            final Class<?> cls;
            try {
                cls = Class.forName(pkg + className);
            } catch (ClassNotFoundException e) {
                continue;
            }
            for (Method m : cls.getDeclaredMethods()) {
                final int mod = m.getModifiers();
                if (Modifier.isNative(mod) && Modifier.isStatic(mod) && m.getName().equals(method)
                    && m.getParameterCount() == arity) {
                    return m;
                }
            }
            throw new IllegalArgumentException("no native " + className + "." + method + " with " + arity + " arguments");
        }
        throw new IllegalArgumentException("no host class \"" + className + "\"");
    }

    private static Object convert(Object value, Class<?> type, String what, int index) {
        if (type == String.class && (value == null || value instanceof String)) return value;
        if (type == boolean.class && value instanceof Boolean b) return b;
        if (value instanceof Number n) {
            if (type == int.class) return n.intValue();
            if (type == long.class) return n.longValue();
            if (type == float.class) return n.floatValue();
        }
        throw new IllegalArgumentException("argument " + index + " of " + what + " must be a " + type.getSimpleName());
    }
}
