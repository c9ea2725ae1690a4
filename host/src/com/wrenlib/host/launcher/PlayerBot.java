package com.wrenlib.host.launcher;

import com.kerrow.KrPlaySight;
import com.wrenlib.engine.EngineRenderer;
import com.wrenlib.host.Host;

import java.io.PrintStream;
import java.util.Locale;
import java.util.Random;

/**
 * Plays whole games as a player would, through the same taps as a finger: from the menu it starts
 * a game while games remain; on the field it taps the newest ladybug with the probability of its
 * skill, else an older one; it leaves the praise screen, the result screen (printing
 * "game I: R") and the statistics screen by their buttons, and presses "remind later" on the
 * rate-us prompt. It acts on a screen only once that screen has been ready for a few frames.
 * After the last game, back at the menu, it prints the summary line and the run finishes.
 *
 * <p>Its coin is a java.util.Random of its own, so the game's random numbers are the same as
 * without the bot. Driven once per frame from the launcher's event delivery; GL thread only.
 */
final class PlayerBot {
    /** How a frame's step leaves the run. */
    enum Outcome { PLAYING, DONE, STUCK }

    /** What the bot taps with. */
    interface Finger {
        void tap(int id, float x, float y);
    }

    /** Frames a screen must have been ready before the bot acts on it. */
    static final int READY_FRAMES = 3;
    /** Frames without a ready screen before a dialog on show is pressed, and between presses. */
    static final int ALERT_FRAMES = 30;
    /** Game time without any change of the screen after which the bot gives up. */
    static final double STUCK_SECONDS = 60.0;
    /** The touch id of the bot's finger. */
    static final int TOUCH_ID = 9;
    /** The rate-us prompt's "remind later" button; a dialog without it gets its first button. */
    static final int REMIND_LATER = 1;

    private final int games;
    private final double skill;
    private final long seed;
    private final boolean writeStats;
    private final PrintStream out;
    private final Random coin;

    private int started;
    private int finished;
    private long total;
    private int best = Integer.MIN_VALUE;
    private int worst = Integer.MAX_VALUE;
    private boolean resultPrinted;
    private boolean statsPending;

    private int screen = Integer.MIN_VALUE;
    private int readyFrames;
    private double screenSince;
    private int alertPresses;

    PlayerBot(int games, double skill, long seed, boolean writeStats, PrintStream out) {
        this.games = games;
        this.skill = skill;
        this.seed = seed;
        this.writeStats = writeStats;
        this.out = out;
        this.coin = new Random(seed);
    }

    /** One frame at the game time: looks at the screen and taps or presses what it calls for. */
    Outcome step(double gameTime, Finger finger) {
        final int now = KrPlaySight.nativeScreen();
        if (now != screen) {
            screen = now;
            readyFrames = 0;
            alertPresses = 0;
            screenSince = gameTime;
        } else {
            readyFrames++;
        }
        if (gameTime - screenSince >= STUCK_SECONDS) {
            System.err.println("bot: stuck on " + screenName(screen) + " for " + (int) STUCK_SECONDS + " s at game time "
                               + String.format(Locale.ROOT, "%.2f", gameTime) + " s (game " + started + " of " + games + ")");
            return Outcome.STUCK;
        }
        if (screen == KrPlaySight.SCREEN_NONE) {
            pressAlert();
            return Outcome.PLAYING;
        }
        if (readyFrames < READY_FRAMES) return Outcome.PLAYING;
        switch (screen) {
            case KrPlaySight.SCREEN_MENU -> {
                if (statsPending) {
                    statsPending = false;
                    if (writeStats) EngineRenderer.nativeWriteStats("game");
                }
                if (finished >= games) {
                    out.println(summary());
                    out.flush();
                    return Outcome.DONE;
                }
                if (tapTarget("button_play", 0, finger) && started == finished) started++;
            }
            case KrPlaySight.SCREEN_GAME -> playMove(finger);
            case KrPlaySight.SCREEN_MOVE_RESULT -> tapTarget("button_back", 0, finger);
            case KrPlaySight.SCREEN_GAME_RESULT -> {
                if (!resultPrinted) recordResult(KrPlaySight.nativeLastResult());
                tapTarget("button_back", 0, finger);
            }
            case KrPlaySight.SCREEN_STATISTICS -> tapTarget("button_home", 0, finger);
            default -> { }
        }
        return Outcome.PLAYING;
    }

    /** The newest ladybug with the probability of the skill, else a random older one. */
    private void playMove(Finger finger) {
        resultPrinted = false;
        if (coin.nextDouble() < skill) {
            tapTarget(KrPlaySight.TARGET_NEWEST, 0, finger);
            return;
        }
        final float[] older = targets(KrPlaySight.TARGET_OLDER);
        if (older.length == 0) {
            tapTarget(KrPlaySight.TARGET_NEWEST, 0, finger);
            return;
        }
        final int pick = coin.nextInt(older.length / 2);
        tap(older, pick, finger);
    }

    private void recordResult(int result) {
        resultPrinted = true;
        statsPending = true;
        finished++;
        total += result;
        best = Math.max(best, result);
        worst = Math.min(worst, result);
        out.println("game " + finished + ": " + result);
        out.flush();
    }

    /** A dialog on show while no screen is ready (the rate-us prompt): "remind later", then its first button. */
    private void pressAlert() {
        if (readyFrames < ALERT_FRAMES * (alertPresses + 1) || !Host.isAlertOnShow()) return;
        Host.pressAlertButton(alertPresses == 0 ? REMIND_LATER : 0);
        alertPresses++;
    }

    /** Taps the target's point of the index; false when there is none. */
    private boolean tapTarget(String name, int index, Finger finger) {
        final float[] points = targets(name);
        if (points.length / 2 <= index) return false;
        tap(points, index, finger);
        return true;
    }

    private void tap(float[] points, int index, Finger finger) {
        finger.tap(TOUCH_ID, points[2 * index], points[2 * index + 1]);
        // The screen must be ready again for a few frames before the next tap.
        readyFrames = 0;
    }

    private static float[] targets(String name) {
        final float[] points = KrPlaySight.nativeTargets(name);
        return points != null ? points : new float[0];
    }

    String summary() {
        final String mean = finished == 0 ? "0" : String.format(Locale.ROOT, "%.2f", (double) total / finished);
        return "bot: " + finished + " games, mean " + mean + ", best " + (finished == 0 ? 0 : best) + ", worst "
            + (finished == 0 ? 0 : worst) + ", skill " + skill + ", seed " + seed;
    }

    private static String screenName(int key) {
        return switch (key) {
            case KrPlaySight.SCREEN_SPLASH -> "the splash screen";
            case KrPlaySight.SCREEN_MENU -> "the menu";
            case KrPlaySight.SCREEN_GAME -> "the game";
            case KrPlaySight.SCREEN_MOVE_RESULT -> "the move result";
            case KrPlaySight.SCREEN_GAME_RESULT -> "the game result";
            case KrPlaySight.SCREEN_STATISTICS -> "the statistics";
            default -> "no ready screen";
        };
    }
}
