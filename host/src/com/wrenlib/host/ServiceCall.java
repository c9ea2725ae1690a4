package com.wrenlib.host;

import java.lang.reflect.Method;

/** One call of a service method: which service, which method, with which arguments. */
public final class ServiceCall {
    private final Class<?> service;
    private final Method method;
    private final Object[] args;

    public ServiceCall(Class<?> service, Method method, Object[] args) {
        this.service = service;
        this.method = method;
        this.args = args != null ? args : new Object[0];
    }

    public Class<?> service() {
        return service;
    }

    public Method method() {
        return method;
    }

    /** The arguments (never null; the array itself, not a copy). */
    public Object[] args() {
        return args;
    }

    /** The host class's simple name, e.g. "wrUrl". */
    public String className() {
        return Services.className(service);
    }

    /** "Class.method", the key of answers. */
    public String key() {
        return className() + "." + method.getName();
    }

    /** The JNI type signature of the method, e.g. "(Ljava/lang/String;)V". */
    public String signature() {
        return Services.signature(method);
    }

    /** The answer of the Object methods a proxy is asked for (identity semantics). */
    static Object objectMethod(Object proxy, Method method, Object[] args) {
        switch (method.getName()) {
            case "equals":
                return args != null && args.length == 1 && proxy == args[0];
            case "hashCode":
                return System.identityHashCode(proxy);
            case "toString":
                return "service proxy " + Integer.toHexString(System.identityHashCode(proxy));
            default:
                throw new UnsupportedOperationException(method.getName());
        }
    }
}
