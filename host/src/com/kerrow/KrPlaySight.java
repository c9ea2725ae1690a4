package com.kerrow;

/**
 * What a player sees of the game, for the host's scripted taps and its player bot. Every method
 * is native and must be called on the GL thread, between frames.
 */
public final class KrPlaySight {
    /** Screen keys of {@link #nativeScreen}. */
    public static final int SCREEN_NONE = -1;
    public static final int SCREEN_SPLASH = 0;
    public static final int SCREEN_MENU = 1;
    public static final int SCREEN_GAME = 2;
    public static final int SCREEN_MOVE_RESULT = 3;
    public static final int SCREEN_GAME_RESULT = 4;
    public static final int SCREEN_STATISTICS = 5;

    /** The targets of the field: the current move's ladybug, and the ladybugs of earlier moves. */
    public static final String TARGET_NEWEST = "newest";
    public static final String TARGET_OLDER = "older";

    private KrPlaySight() {}

    /**
     * The screen ready for input (no transition, no scene change queued, not locked; on the game
     * screen the field waits for a tap), or {@link #SCREEN_NONE}.
     */
    public static native int nativeScreen();

    /**
     * The points of a target in window pixels from the top-left corner, as x0, y0, x1, y1, ...
     * (empty when there is none): "newest" (the current move's ladybug), "older" (the ladybugs of
     * earlier moves, in dot order), or the build name of visible nodes of the running screen
     * ("button_play", "button_back", ...), at the centre of each node's box.
     */
    public static native float[] nativeTargets(String name);

    /** The guessed bugs of the game played last. */
    public static native int nativeLastResult();
}
