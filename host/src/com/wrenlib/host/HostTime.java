package com.wrenlib.host;

import java.util.ArrayList;
import java.util.List;
import java.util.PriorityQueue;
import java.util.concurrent.CopyOnWriteArrayList;

/**
 * The game's time as the host sees it, set by the frame loop at the start of every frame: the
 * game time (seconds since the first frame; frame k is at k/60 s with a fixed step) and the
 * game's clock (seconds since the epoch, the same clock native code reads). Unset, the game time
 * is 0 (so calls before the first frame, as at library load, are journaled at 0) and the clock
 * is the system's time.
 *
 * <p>Setting the time runs, on the calling thread (the GL thread), the timers that fell due by
 * game time and then the tickers. Neither calls native code directly: what they report goes
 * through {@link MainThreadQueue}.
 */
public final class HostTime {
    private record Timer(double due, long order, Runnable action) {}

    private static final List<Runnable> tickers = new CopyOnWriteArrayList<>();
    private static final PriorityQueue<Timer> timers = new PriorityQueue<>(
        (a, b) -> a.due != b.due ? Double.compare(a.due, b.due) : Long.compare(a.order, b.order));
    private static double game = Double.NaN;
    private static double clock = Double.NaN;
    private static long order;

    private HostTime() {}

    /** The time of the frame that begins: game seconds and the clock's seconds since the epoch. */
    public static void set(double gameSeconds, double clockSeconds) {
        final List<Runnable> due = new ArrayList<>();
        synchronized (HostTime.class) {
            game = gameSeconds;
            clock = clockSeconds;
            while (!timers.isEmpty() && timers.peek().due <= gameSeconds) due.add(timers.poll().action);
        }
        for (Runnable action : due) run(action);
        for (Runnable ticker : tickers) run(ticker);
    }

    /** The clock: seconds since the epoch. */
    public static synchronized double now() {
        return Double.isNaN(clock) ? System.currentTimeMillis() / 1000.0 : clock;
    }

    /** The game time in seconds. */
    public static synchronized double gameTime() {
        return Double.isNaN(game) ? 0.0 : game;
    }

    /** Runs the action once the game time has moved on by the delay (at a later {@link #set}). */
    public static synchronized void after(double delaySeconds, Runnable action) {
        timers.add(new Timer(gameTime() + Math.max(0.0, delaySeconds), order++, action));
    }

    /** Runs the ticker at every {@link #set}, after the timers. */
    public static void addTicker(Runnable ticker) {
        tickers.add(ticker);
    }

    public static void removeTicker(Runnable ticker) {
        tickers.remove(ticker);
    }

    /** Back to unset, with no timers or tickers. */
    public static void reset() {
        synchronized (HostTime.class) {
            game = Double.NaN;
            clock = Double.NaN;
            timers.clear();
        }
        tickers.clear();
    }

    private static void run(Runnable action) {
        try {
            action.run();
        } catch (RuntimeException e) {
            System.err.println("HostTime: a timer failed: " + e);
        }
    }
}
