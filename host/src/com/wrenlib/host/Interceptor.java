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
}
