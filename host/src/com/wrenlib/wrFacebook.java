package com.wrenlib;

import com.wrenlib.host.Backends;

/** Facebook sharing; the outcome reaches native code through the natives below, on the GL thread. */
public final class wrFacebook {
    private wrFacebook() {}

    /** What the static methods do, per backend. */
    public interface Service {
        boolean share(String shareData);
    }

    /**
     * Starts sharing the item, JSON text of an object with the members "name", "caption",
     * "description", "link" and "picture" (each optional); true when the share has started.
     */
    public static boolean share(String shareData) {
        final Service s = Backends.find(Service.class);
        return s != null ? s.share(shareData) : false;
    }

    public static native void native_onFacebookShareSucceeded();

    /** The error as text: "error_code_cancelled", "error_code_publishing_failed", ... */
    public static native void native_onFacebookShareFailed(String error);
}
