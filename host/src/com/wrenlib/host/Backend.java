package com.wrenlib.host;

/**
 * Where every kit and game Java class sends its calls: each host class (wrUrl, wrChartboost, ...)
 * declares a nested {@code Service} interface with one method per static method, of the same
 * name and signature, and its static methods forward to {@code Backends.find(Service.class)}
 * (answering the neutral value themselves when there is none).
 */
public interface Backend {
    /**
     * The implementation of one service interface (one of {@link Services#all()}); null when
     * this backend has none, which answers every call with the neutral value.
     */
    <T> T service(Class<T> type);
}
