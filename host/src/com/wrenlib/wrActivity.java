package com.wrenlib;

import com.wrenlib.host.Backends;

/**
 * The host activity: its life-cycle reaches native code through the natives below (called on
 * the GL thread by the host's frame loop), and native code asks it to finish with {@link #exit}.
 */
public final class wrActivity {
    private wrActivity() {}

    /** What the static methods do, per backend. */
    public interface Service {
        void exit();
    }

    /** Asks the host to finish once the current frame is over. */
    public static void exit() {
        final Service s = Backends.find(Service.class);
        if (s != null) s.exit();
    }

    public static native void native_applicationDidBecomeActive();

    public static native void native_applicationWillResignActive();

    /** True when native code handled the back key; false lets the host finish. */
    public static native boolean native_onBackPressed();
}
