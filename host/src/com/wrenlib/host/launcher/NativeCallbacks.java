package com.wrenlib.host.launcher;

import com.wrenlib.host.MainThreadQueue;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.List;
import java.util.Map;

/**
 * Native callbacks named in scripted events: {"class": "wrLeadBolt", "method": "...", "args": [...]}.
 * The class is a kit class ("wr..." in com.wrenlib), a game class ("Kr..." in com.kerrow) or a full
 * name; the method is one of its static native methods with as many parameters as there are
 * arguments, each argument converted to its parameter's type (whole numbers for int and long (a long may
 * also be given as decimal text),
 * numbers for float and double, true/false for boolean, text or null for String). The call is
 * posted to the host's queue, as the host posts every call from Java into native code.
 */
public final class NativeCallbacks {
    /** A resolved call. */
    public record Call(Method method, Object[] args) {
        /** Invokes it now (GL thread); a failure inside becomes an unchecked exception. */
        public void invoke() {
            try {
                method.invoke(null, args);
            } catch (IllegalAccessException e) {
                throw new IllegalStateException(e);
            } catch (InvocationTargetException e) {
                throw new IllegalStateException(describe() + " threw " + e.getCause(), e.getCause());
            }
        }

        public String describe() {
            return method.getDeclaringClass().getSimpleName() + "." + method.getName();
        }
    }

    private NativeCallbacks() {}

    /** Resolves the event's call; a problem is thrown as an IllegalArgumentException with one line. */
    public static Call resolve(Map<String, Object> fields) {
        final String className = (String) fields.get("class");
        final String methodName = (String) fields.get("method");
        final Object rawArgs = fields.get("args");
        final List<?> args = rawArgs instanceof List<?> l ? l : List.of();
        final Class<?> cls = findClass(className);
        String problem = "\"" + className + "\" has no static native method \"" + methodName + "\" of " + args.size()
            + " parameter(s)";
        for (Method m : cls.getDeclaredMethods()) {
            final int mod = m.getModifiers();
            if (!m.getName().equals(methodName) || !Modifier.isStatic(mod) || !Modifier.isNative(mod)) continue;
            if (m.getParameterCount() != args.size()) continue;
            final Class<?>[] types = m.getParameterTypes();
            final Object[] converted = new Object[types.length];
            String mismatch = null;
            for (int i = 0; i < types.length && mismatch == null; i++) {
                try {
                    converted[i] = convert(args.get(i), types[i]);
                } catch (IllegalArgumentException e) {
                    mismatch = "argument " + i + " of " + className + "." + methodName + ": " + e.getMessage();
                }
            }
            if (mismatch == null) {
                m.setAccessible(true);
                return new Call(m, converted);
            }
            problem = mismatch;
        }
        throw new IllegalArgumentException(problem);
    }

    /** Posts the event's call to the host's queue. */
    public static void post(Map<String, Object> fields) {
        final Call call = resolve(fields);
        MainThreadQueue.post(call::invoke);
    }

    static Class<?> findClass(String name) {
        final String[] candidates = name.contains(".") ? new String[] {name}
                                                       : new String[] {"com.wrenlib." + name, "com.kerrow." + name};
        for (String candidate : candidates) {
            try {
                return Class.forName(candidate, false, NativeCallbacks.class.getClassLoader());
            } catch (ClassNotFoundException e) {
                // try the next package
            }
        }
        throw new IllegalArgumentException("no host class \"" + name + "\"");
    }

    static Object convert(Object value, Class<?> type) {
        if (type == String.class) {
            if (value == null || value instanceof String) return value;
            throw new IllegalArgumentException("expected text or null, got " + value);
        }
        if (type == boolean.class) {
            if (value instanceof Boolean b) return b;
            throw new IllegalArgumentException("expected true or false, got " + value);
        }
        if (type == long.class && value instanceof String text) {
            // Addresses and other longs past 2^53 do not survive a JSON number: they may come as text.
            try {
                return Long.parseLong(text);
            } catch (NumberFormatException e) {
                throw new IllegalArgumentException("expected a whole number, got \"" + text + "\"");
            }
        }
        if (!(value instanceof Number n)) throw new IllegalArgumentException("expected a number, got " + value);
        final double d = n.doubleValue();
        if (type == float.class) return (float) d;
        if (type == double.class) return d;
        if (d != Math.rint(d)) throw new IllegalArgumentException("expected a whole number, got " + value);
        if (type == int.class) {
            if (d < Integer.MIN_VALUE || d > Integer.MAX_VALUE) throw new IllegalArgumentException("out of the int range: " + value);
            return (int) d;
        }
        if (type == long.class) {
            if (Math.abs(d) > 9.007199254740992E15) throw new IllegalArgumentException("too large to be exact: " + value);
            return (long) d;
        }
        throw new IllegalArgumentException("parameters of type " + type.getSimpleName() + " are not supported");
    }
}
