package com.wrenlib;

import com.wrenlib.host.Backends;

/** Whether the device has a network connection. */
public final class wrNetworkStatus {
    private wrNetworkStatus() {}

    /** What the static methods do, per backend. */
    public interface Service {
        boolean getInternetConnected();
    }

    public static boolean getInternetConnected() {
        final Service s = Backends.find(Service.class);
        return s != null ? s.getInternetConnected() : false;
    }
}
