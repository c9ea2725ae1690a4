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
     * whole numbers in range for int and long (a long may also be decimal text), numbers for
     * float and double, true/false for boolean).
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
        if (type == long.class && value instanceof String text) {
            // Addresses and other longs past 2^53 do not survive a JSON number: they may come as text.
            try {
                return Long.parseLong(text);
            } catch (NumberFormatException e) {
                throw new IllegalArgumentException("argument " + index + " of " + what + " must be a long, got \"" + text + "\"");
            }
        }
        if (value instanceof Number n) {
            final double d = n.doubleValue();
            // A whole number in range, never silently cut: 1.5 or 3e9 is no int.
            if (type == int.class && d == Math.rint(d) && d >= Integer.MIN_VALUE && d <= Integer.MAX_VALUE) return (int) d;
            if (type == long.class && d == Math.rint(d) && Math.abs(d) <= 9.007199254740992E15) return (long) d;
            if (type == float.class && Double.isFinite(d)) return n.floatValue();
            if (type == double.class && Double.isFinite(d)) return d;
        }
        throw new IllegalArgumentException("argument " + index + " of " + what + " must be a " + type.getSimpleName());
    }
}
