package com.wrenlib;

import com.wrenlib.host.Backends;

/**
 * Native system dialogs for the kit's alert views. The alert object returned by createAlertView is
 * opaque to native code, which passes it back to the other methods. A button press comes back
 * through {@link #onButtonClicked}, which the host calls on the GL thread only (see
 * {@link com.wrenlib.host.MainThreadQueue}).
 */
public final class wrAlertViewHelper {
    private wrAlertViewHelper() {}

    /** What the static methods do, per backend. */
    public interface Service {
        Object createAlertView(long alert, String title, String message, String button0, String button1,
                               String button2, int cancelButtonIndex, int style);

        void showAlertView(Object alert);

        void hideAlertView(Object alert);

        void removeAlertView(Object alert);

        String getAlertViewText(Object alert);
    }

    /**
     * Creates (but does not show) an alert.
     *
     * @param alert the native handle of the alert, passed back with every button press
     * @param button0 caption of the first button, or null; likewise button1 and button2
     * @param cancelButtonIndex index of the cancel button, or negative for none
     * @param style 0 message only, 1 secure text entry, 2 plain text entry, 3 login and password
     * @return the alert, or null when it cannot be made
     */
    public static Object createAlertView(long alert, String title, String message, String button0, String button1,
                                         String button2, int cancelButtonIndex, int style) {
        final Service s = Backends.find(Service.class);
        if (s == null) return null;
        return s.createAlertView(alert, title, message, button0, button1, button2, cancelButtonIndex, style);
    }

    public static void showAlertView(Object alert) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.showAlertView(alert);
    }

    public static void hideAlertView(Object alert) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.hideAlertView(alert);
    }

    public static void removeAlertView(Object alert) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.removeAlertView(alert);
    }

    /** The text typed into the alert's entry; null when it has none. */
    public static String getAlertViewText(Object alert) {
        final Service s = Backends.find(Service.class);
        return s != null ? s.getAlertViewText(alert) : null;
    }

    /** A pressed button (index in caption order) of the alert with the native handle. GL thread only. */
    public static native void onButtonClicked(long alert, int button);
}
