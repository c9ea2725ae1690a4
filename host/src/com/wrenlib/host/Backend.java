package com.wrenlib.host;

/**
 * Where every kit and game Java class sends its calls. The typed classes that native code calls
 * stay thin: each static method forwards its class name, method name and arguments here and
 * converts the answer back (see {@link Backends}).
 */
public interface Backend {
    /**
     * Performs one call of a host class.
     *
     * @param className the simple name of the calling class, e.g. "wrExtrasHelper"
     * @param method the method's name
     * @param args the method's arguments, boxed
     * @return the answer, boxed; null stands for "nothing" and converts to the neutral value
     */
    Object call(String className, String method, Object... args);
}
