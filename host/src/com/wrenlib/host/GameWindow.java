package com.wrenlib.host;

import java.awt.Rectangle;
import java.util.List;
import java.util.concurrent.CopyOnWriteArrayList;

/**
 * Where the game's window lies on the display, so that host windows can be placed over it as a
 * phone places its dialogs over the running activity. The launcher sets it once the surface is
 * open and again whenever the window moves; host windows read it and are told of each change
 * (on the caller's thread: listeners hand the work to their own thread).
 */
public final class GameWindow {
    /** Told when the window's place or size changes. */
    @FunctionalInterface
    public interface Listener {
        void moved();
    }

    /** The window: its bounds in display pixels, and the frame pixels it shows. */
    public record Place(Rectangle bounds, int frameWidth, int frameHeight) {
        /** Display pixels per frame pixel (below 1 when the window was scaled down to fit). */
        public double scale() {
            return frameWidth > 0 ? bounds.width / (double) frameWidth : 1.0;
        }
    }

    private static volatile Place place;
    private static final List<Listener> listeners = new CopyOnWriteArrayList<>();

    private GameWindow() {}

    /** The window's place, or null while no window is open (offscreen runs never have one). */
    public static Place place() {
        return place;
    }

    /**
     * Sets the window's bounds on the display (x, y, width, height in display pixels; null or
     * fewer than four values forgets the window) and the frame size it shows. Listeners hear of
     * a change only.
     */
    public static void set(int[] bounds, int frameWidth, int frameHeight) {
        final Place next = bounds == null || bounds.length < 4 || bounds[2] <= 0 || bounds[3] <= 0
            ? null
            : new Place(new Rectangle(bounds[0], bounds[1], bounds[2], bounds[3]), frameWidth, frameHeight);
        final Place last = place;
        if (next == null ? last == null : next.equals(last)) return;
        place = next;
        for (Listener l : listeners) l.moved();
    }

    public static void addListener(Listener listener) {
        listeners.add(listener);
    }

    public static void removeListener(Listener listener) {
        listeners.remove(listener);
    }
}
