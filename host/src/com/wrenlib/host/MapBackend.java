package com.wrenlib.host;

import java.util.HashMap;
import java.util.Map;

/** A backend made of the service implementations put into it; the others it lacks. */
public class MapBackend implements Backend {
    private final Map<Class<?>, Object> services = new HashMap<>();

    /** Makes the implementation this backend's service of the type. */
    public final synchronized <T> MapBackend put(Class<T> type, T implementation) {
        services.put(type, implementation);
        return this;
    }

    @Override
    public final synchronized <T> T service(Class<T> type) {
        return type.cast(services.get(type));
    }
}
