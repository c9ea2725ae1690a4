package com.wrenlib.host;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Proxy;
import java.util.concurrent.ConcurrentHashMap;

/**
 * A backend whose every service is a dynamic proxy that passes each call through an
 * interceptor before the inner backend's service (the neutral answer when there is no inner
 * backend or it lacks the service). Answers are converted to the method's return type, so a
 * null or ill-fitting answer of a primitive method becomes its neutral value. While the
 * interceptor passes a service's calls through untouched, the inner backend's service itself is
 * handed out (null when it lacks one): the same answers without the proxy, which costs the JVM
 * a class to make.
 */
public final class LayeredBackend implements Backend {
    private final Backend inner;
    private final Interceptor interceptor;
    private final ConcurrentHashMap<Class<?>, Object> proxies = new ConcurrentHashMap<>();

    public LayeredBackend(Backend inner, Interceptor interceptor) {
        this.inner = inner;
        this.interceptor = interceptor;
    }

    @Override
    public <T> T service(Class<T> type) {
        if (!type.isInterface()) return null;
        if (interceptor.passesThrough(type)) return inner != null ? inner.service(type) : null;
        return type.cast(proxies.computeIfAbsent(type, this::makeProxy));
    }

    private Object makeProxy(Class<?> type) {
        final InvocationHandler handler = (proxy, method, args) -> {
            if (method.getDeclaringClass() == Object.class) return ServiceCall.objectMethod(proxy, method, args);
            final ServiceCall call = new ServiceCall(type, method, args);
            final Object answer = interceptor.invoke(call, () -> {
                final Object target = inner != null ? inner.service(type) : null;
                if (target == null) return Neutral.of(method.getReturnType());
                try {
                    return method.invoke(target, call.args());
                } catch (InvocationTargetException e) {
                    throw e.getCause();
                }
            });
            return Neutral.convert(answer, method.getReturnType());
        };
        return Proxy.newProxyInstance(type.getClassLoader(), new Class<?>[] {type}, handler);
    }
}
