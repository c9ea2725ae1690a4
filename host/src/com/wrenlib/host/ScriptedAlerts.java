package com.wrenlib.host;

import com.wrenlib.wrAlertViewHelper;

/**
 * Alerts without windows: createAlertView answers a fresh opaque handle, showing it makes it the
 * dialog shown last, and a press (see {@link Host#pressAlertButton}) reaches native code through
 * the queue, unless the alert was removed by then.
 */
public final class ScriptedAlerts implements wrAlertViewHelper.Service {
    private int made;

    /** One alert: its number (as "alert#n" in journals) and its native handle. */
    static final class Alert implements AlertRegistry.Pressable {
        final int number;
        final long handle;
        volatile boolean removed;

        Alert(int number, long handle) {
            this.number = number;
            this.handle = handle;
        }

        @Override
        public void press(int index) {
            MainThreadQueue.post(() -> {
                if (!removed) wrAlertViewHelper.onButtonClicked(handle, index);
            });
        }

        @Override
        public String toString() {
            return "alert#" + number;
        }
    }

    @Override
    public synchronized Object createAlertView(long alert, String title, String message, String button0,
                                               String button1, String button2, int cancelButtonIndex, int style) {
        return new Alert(++made, alert);
    }

    @Override
    public void showAlertView(Object alert) {
        if (alert instanceof Alert a && !a.removed) AlertRegistry.shown(a);
    }

    @Override
    public void hideAlertView(Object alert) {
        if (alert instanceof Alert a) AlertRegistry.gone(a);
    }

    @Override
    public void removeAlertView(Object alert) {
        if (alert instanceof Alert a) {
            a.removed = true;
            AlertRegistry.gone(a);
        }
    }

    @Override
    public String getAlertViewText(Object alert) {
        return null;
    }
}
