package com.kerrow;

/**
 * The receiver of due reminders. Native code answers the keys of a reminder's texts; the host
 * asks on the GL thread only.
 */
public final class KrBroadcastReceiver {
    private KrBroadcastReceiver() {}

    /** The localisation key of reminder i's title. */
    public static native String getTitleForNotification(int index);

    /** The localisation key of reminder i's text. */
    public static native String getTextForNotification(int index);

    /** A random reminder index. */
    public static native int getRandomIndexForNotification();
}
