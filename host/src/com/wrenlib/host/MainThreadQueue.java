package com.wrenlib.host;

import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * Calls into native code that arise on other threads (dialog buttons on the AWT event thread,
 * service call-backs) wait here until the thread that drives the frames (the GL thread) runs them
 * between two frames with {@link #drain}. Native code is never entered from any other thread.
 */
public final class MainThreadQueue {
    private static final ConcurrentLinkedQueue<Runnable> queue = new ConcurrentLinkedQueue<>();

    private MainThreadQueue() {}

    /** Queues the call for the GL thread; any thread. */
    public static void post(Runnable call) {
        if (call != null) queue.add(call);
    }

    /**
     * Runs the calls queued before this drain began, in order; GL thread only. A call that throws
     * does not stop the others.
     *
     * @return the number of calls run
     */
    public static int drain() {
        int pending = queue.size();
        int ran = 0;
        while (pending-- > 0) {
            final Runnable call = queue.poll();
            if (call == null) break;
            try {
                call.run();
            } catch (RuntimeException | LinkageError e) {
                System.err.println("MainThreadQueue: a queued call failed: " + e);
            }
            ran++;
        }
        return ran;
    }

    /** Drops every waiting call (tests). */
    public static void clear() {
        queue.clear();
    }

    /** The number of calls waiting. */
    public static int pending() {
        return queue.size();
    }
}
