package com.wrenlib.host.desktop;

import com.wrenlib.host.Backend;
import java.util.HashMap;
import java.util.Map;

/**
 * The backend of the desktop host: one service object per host class, each doing on the desktop
 * what the class does on a phone.
 */
public final class DesktopBackend implements Backend {
    /** The desktop work of one host class. */
    public interface Service {
        Object call(String method, Object[] args);
    }

    private final Map<String, Service> services = new HashMap<>();

    public DesktopBackend() {
        services.put("wrExtrasHelper", new DesktopExtrasHelper());
        services.put("wrUIKit", new DesktopUIKit());
        services.put("KrLocalization", new DesktopLocalization());
        services.put("wrAlertViewHelper", new DesktopAlertViewHelper());
    }

    @Override
    public Object call(String className, String method, Object... args) {
        final Service service = services.get(className);
        if (service == null) {
            throw new UnsupportedOperationException("no desktop service for " + className + "." + method);
        }
        return service.call(method, args);
    }
}
