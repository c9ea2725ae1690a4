package com.wrenlib;

import com.wrenlib.host.Backends;

/** Whether another audio player of the device is playing. */
public final class wrAudioPlayer {
    private wrAudioPlayer() {}

    /** What the static methods do, per backend. */
    public interface Service {
        boolean isActive();
    }

    public static boolean isActive() {
        final Service s = Backends.find(Service.class);
        return s != null ? s.isActive() : false;
    }
}
