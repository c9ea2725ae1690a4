package com.wrenlib.host;

/** The neutral answers: nothing, false, 0, null. */
public final class Neutral {
    private Neutral() {}

    /** The neutral value of a return type (null for void and objects). */
    public static Object of(Class<?> type) {
        if (type == boolean.class) return Boolean.FALSE;
        if (type == int.class) return 0;
        if (type == long.class) return 0L;
        if (type == float.class) return 0.0f;
        if (type == double.class) return 0.0;
        if (type == short.class) return (short) 0;
        if (type == byte.class) return (byte) 0;
        if (type == char.class) return '\0';
        return null;
    }

    /**
     * The value converted to the return type: numbers to the number kind, anything for an
     * object type; null (or a value of the wrong kind) gives the neutral value.
     */
    public static Object convert(Object value, Class<?> type) {
        if (type == void.class) return null;
        if (value == null) return of(type);
        if (type == boolean.class || type == Boolean.class) return value instanceof Boolean b ? b : of(type);
        if (value instanceof Number n) {
            if (type == int.class || type == Integer.class) return n.intValue();
            if (type == long.class || type == Long.class) return n.longValue();
            if (type == float.class || type == Float.class) return n.floatValue();
            if (type == double.class || type == Double.class) return n.doubleValue();
        }
        if (type.isPrimitive()) return of(type);
        return type.isInstance(value) ? value : of(type);
    }

    /** Whether the value can answer a method of the return type (null always can). */
    public static boolean fits(Object value, Class<?> type) {
        if (value == null || type == void.class) return true;
        if (type == boolean.class) return value instanceof Boolean;
        if (type == int.class || type == long.class || type == float.class || type == double.class)
            return value instanceof Number;
        return type.isInstance(value);
    }
}
