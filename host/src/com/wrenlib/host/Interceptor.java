package com.wrenlib.host;

/** One layer around a backend's services: journal, answers, failures. */
@FunctionalInterface
public interface Interceptor {
    /** The rest of the chain: the inner layers and finally the backend's own service. */
    @FunctionalInterface
    interface Next {
        Object proceed() throws Throwable;
    }

    /** Answers the call, itself or through next; the answer may be null for the neutral value. */
    Object invoke(ServiceCall call, Next next) throws Throwable;

    /**
     * Whether, as things stand now, every call of the service would go straight on through next
     * with its answer unchanged, so that the layer need not stand in the way. False unless the
     * interceptor knows better.
     */
    default boolean passesThrough(Class<?> service) {
        return false;
    }
}
