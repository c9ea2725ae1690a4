package com.wrenlib.engine;

/**
 * The engine's renderer as the host drives it: the surface, the surface-created entry, the
 * background and foreground entries, one frame at a time, input and what the host records. Every
 * method is native (bound when the game library loads) and must be called from the one thread
 * that drives the frames (the GL thread). None of them throws.
 */
public final class EngineRenderer {
    /** Life-cycle events returned by {@link #nativePollEvents}. */
    public static final int EVENT_BACK = 1;
    public static final int EVENT_FOCUS_LOST = 2;
    public static final int EVENT_FOCUS_GAINED = 3;
    public static final int EVENT_BACKGROUND = 4;
    public static final int EVENT_FOREGROUND = 5;
    public static final int EVENT_QUIT = 6;

    /** Touch phases of {@link #nativeTouch}. */
    public static final int TOUCH_DOWN = 0;
    public static final int TOUCH_MOVE = 1;
    public static final int TOUCH_UP = 2;
    public static final int TOUCH_CANCEL = 3;

    private EngineRenderer() {}

    /** The application package's directory and the writable directory; null keeps the default. */
    public static native void nativeSetPaths(String packageDirectory, String writableDirectory);

    /**
     * Opens the surface of width x height frame pixels: a window (scaled down to fit a smaller
     * display) or SDL's offscreen surface when headless or without a display.
     *
     * @return null on success, else a one-line reason
     */
    public static native String nativeOpenSurface(int width, int height, boolean headless, String title);

    /** Whether the surface is offscreen. */
    public static native boolean nativeIsHeadless();

    /** Window pixels per frame pixel (1 unless the window was scaled down). */
    public static native float nativeWindowScale();

    /**
     * Where the window lies on the display: {x, y, width, height} in display pixels, the top-left
     * corner first (the scaled size when the window was scaled down to fit).
     *
     * @return null when the surface is offscreen or not open
     */
    public static native int[] nativeWindowBounds();

    /**
     * The surface-created entry: the first call sets the frame size and launches the application;
     * later calls reload the GL state.
     */
    public static native void nativeInit(int width, int height);

    /** Whether the first {@link #nativeInit} launched the application (did-finish-launching succeeded). */
    public static native boolean nativeIsLaunched();

    /** The engine's background entry (the application's did-enter-background). */
    public static native void nativeOnPause();

    /** The engine's foreground entry (the application's will-enter-foreground). */
    public static native void nativeOnResume();

    /** Replaces the time seed of the launch; call before the first {@link #nativeInit}. */
    public static native void nativeSetSeed(long seed);

    /** The wall-clock time the game reads from now on, in seconds since the epoch; it moves with the frames. */
    public static native void nativeSetClock(double secondsSinceEpoch);

    /** The game time of the frame about to run, in seconds (what the logs carry). */
    public static native void nativeSetGameTime(double seconds);

    /**
     * Steps one frame (scheduler, actions, a pending scene change) and draws it; {@link #nativePresent} shows it.
     *
     * @return false once the director has ended
     */
    public static native boolean nativeStep(float dt);

    /** Shows the frame drawn last (the swap). */
    public static native void nativePresent();

    /** Whether the director has ended (or no surface is open). */
    public static native boolean nativeIsEnded();

    /**
     * Reads the window's input: touches and keys go to the engine, life-cycle events come back.
     *
     * @return the EVENT_ codes in order (possibly empty)
     */
    public static native int[] nativePollEvents();

    /** A touch in window pixels from the top-left corner. */
    public static native void nativeTouch(int phase, int id, float x, float y);

    /** A PNG of the frame drawn last, before it is presented. */
    public static native boolean nativeScreenshot(String path);

    /** The director's state and the running scene's tree, as text. */
    public static native boolean nativeDump(String path);

    /**
     * The screen checks of the running scene into the file: one line per problem
     * ("check\tnode\tdetail"), an empty file when clean; dpi is the screen's density.
     *
     * @return false when the file cannot be written or the library has no checks
     */
    public static native boolean nativeCheck(String path, int dpi);

    /** JSON lines of every music, effect and stop call; null or "" stops. */
    public static native boolean nativeSetAudioLog(String path);

    /** JSON lines of statistics; the JVM's start time as the host measured it, in milliseconds. */
    public static native boolean nativeSetStatsLog(String path, double jvmStartMilliseconds);

    /** A statistics line now, tagged with the event name. */
    public static native void nativeWriteStats(String event);

    /** Closes the logs and the surface; the last call. */
    public static native void nativeShutdown();
}
