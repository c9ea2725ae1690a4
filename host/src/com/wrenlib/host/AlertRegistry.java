package com.wrenlib.host;

import java.util.ArrayDeque;
import java.util.Deque;

/** The host dialogs on show, latest last, so that a scripted press reaches the one shown last. */
public final class AlertRegistry {
    /** A dialog whose buttons can be pressed. */
    public interface Pressable {
        /** Presses the button with the index, as the user would. */
        void press(int index);
    }

    private static final Deque<Pressable> shown = new ArrayDeque<>();

    private AlertRegistry() {}

    /** The dialog is on show (again); it becomes the last shown. */
    public static synchronized void shown(Pressable dialog) {
        shown.remove(dialog);
        shown.addLast(dialog);
    }

    /** The dialog was hidden or removed. */
    public static synchronized void gone(Pressable dialog) {
        shown.remove(dialog);
    }

    /** Presses the button of the dialog shown last; false when none is on show. */
    public static boolean pressLast(int index) {
        final Pressable last;
        synchronized (AlertRegistry.class) {
            last = shown.peekLast();
        }
        if (last == null) return false;
        last.press(index);
        return true;
    }

    /** Whether any dialog is on show. */
    public static synchronized boolean anyShown() {
        return !shown.isEmpty();
    }

    public static synchronized void reset() {
        shown.clear();
    }
}
