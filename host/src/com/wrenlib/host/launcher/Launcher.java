package com.wrenlib.host.launcher;

import com.kerrow.KrPlaySight;
import com.wrenlib.engine.EngineRenderer;
import com.wrenlib.host.Answers;
import com.wrenlib.host.Display;
import com.wrenlib.host.GameWindow;
import com.wrenlib.host.Host;
import com.wrenlib.host.HostConfig;
import com.wrenlib.host.HostTime;
import com.wrenlib.host.Json;
import com.wrenlib.host.MainThreadQueue;
import com.wrenlib.wrActivity;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/**
 * The desktop host's main class: it loads the game library, opens the surface, launches the
 * application and drives the frames as an Android activity and its renderer would.
 *
 * <p>Within frame k (at game time k/60 s with a fixed step): the scripted events due by then are
 * delivered in file order, with the window's own input; the host queue is drained; the director
 * steps and draws; the screenshots, dumps and screen checks whose time rounds to frame k are
 * taken; the frame is presented. After the first frame the activity gets its window focus once.
 * Problems that the screen checks find do not change the exit status.
 *
 * <p>With --bot the player bot looks at the screen in each frame after the events and taps what
 * it calls for (see {@link PlayerBot}).
 *
 * <p>Exit status: 0 after a finish (back answered false, the window closed, a "quit" event, the
 * bot's last game), after wrActivity.exit, or when --frames are done; otherwise non-zero with one
 * line.
 */
public final class Launcher {
    private static final String TITLE = "Ladybug Brain";
    private static final double STEP = 1.0 / 60.0;
    /** How long a display capture waits for the host's dialogs to be painted. */
    private static final long CAPTURE_WAIT_MILLIS = 5000;

    private final LaunchOptions options;
    private final EventScript script;
    private final boolean fixedStep;
    private final List<TapRelease> pendingReleases = new ArrayList<>();
    private final PlayerBot bot;
    private final StartupReport report;
    private int botStatus = -1;
    private boolean focused;
    private boolean inBackground;
    private boolean finishing;
    private boolean initialFocusSent;
    private long frame;
    private double gameTime;

    private record TapRelease(long frame, int id, float x, float y) {}

    private Launcher(LaunchOptions options, EventScript script, boolean fixedStep, PlayerBot bot, StartupReport report) {
        this.options = options;
        this.script = script;
        this.fixedStep = fixedStep;
        this.bot = bot;
        this.report = report;
    }

    public static void main(String[] args) {
        final StartupReport report = new StartupReport();
        final int status = run(args, report);
        System.out.flush();
        System.exit(status);
    }

    /** The whole run; returns the exit status. Prints one line to standard error on failure. */
    static int run(String[] args, StartupReport report) {
        final LaunchOptions options;
        final EventScript script;
        try {
            options = LaunchOptions.parse(args);
            if (options.help) {
                System.out.println(LaunchOptions.USAGE);
                return 0;
            }
            script = options.events != null ? EventScript.read(options.events) : EventScript.none();
        } catch (LaunchOptions.UsageException e) {
            return fail(e.getMessage());
        }

        final boolean noDisplay = !hasDisplay();
        final boolean headless = options.headless || noDisplay;
        if (!options.displayCaptures.isEmpty() && noDisplay) {
            return fail("--capture-display needs a display (run under xvfb-run, for example)");
        }
        final Path packageDir = options.packageDir != null ? options.packageDir : defaultPackage();
        if (packageDir == null || !Files.isRegularFile(packageDir.resolve("config.json"))) {
            return fail("the application package is missing: " + (packageDir == null ? "no --package and no built package found"
                                                                                     : packageDir + " holds no config.json"));
        }

        final HostConfig config = new HostConfig();
        final String backend = options.backend != null ? options.backend : (headless ? "scripted" : "desktop");
        config.kind = backend.equals("scripted") ? HostConfig.Kind.SCRIPTED : HostConfig.Kind.DESKTOP;
        config.language = options.language;
        config.writableDir = options.writableDir;
        config.packageDir = packageDir;
        config.noAds = options.noAds;
        config.audioPlayerActive = options.audioPlayerActive;
        config.journalFile = options.journal;
        if (options.online != null) config.network = options.online ? HostConfig.Network.ONLINE : HostConfig.Network.OFFLINE;
        if (headless) config.windows = false;
        try {
            if (options.answers != null) config.answers = Answers.read(options.answers);
        } catch (IOException | IllegalArgumentException e) {
            return fail("--answers: " + options.answers + ": " + e.getMessage());
        }
        final Path writable = config.writable();
        try {
            Files.createDirectories(writable);
        } catch (IOException e) {
            return fail("the writable directory cannot be made: " + writable + ": " + e.getMessage());
        }
        final double clock0 = options.clock != null ? options.clock : System.currentTimeMillis() / 1000.0;
        try {
            Host.showMissedReminders(config, clock0);
            Host.start(config);
        } catch (IOException e) {
            return fail("--journal: " + options.journal + ": " + e.getMessage());
        }

        // Calls made while the library loads happen before the first frame, at game time 0.
        HostTime.set(0.0, clock0);
        report.loadStarts();
        try {
            System.loadLibrary("ladybug");
            report.loadEnds();
        } catch (UnsatisfiedLinkError e) {
            return fail("the game library does not load: " + oneLine(e.getMessage()) + " (java.library.path="
                        + System.getProperty("java.library.path") + ")");
        }

        // The bot's coin follows the seed; without one, the seed it picks also seeds the game, so
        // that its summary names a seed that plays the same games again.
        PlayerBot bot = null;
        if (options.botGames != null) {
            if (options.seed == null) options.seed = System.currentTimeMillis();
            bot = new PlayerBot(options.botGames, options.botSkill, options.seed, options.stats != null, System.out);
        }
        final Launcher launcher = new Launcher(options, script, options.fixedStep(headless), bot, report);
        try {
            return launcher.play(packageDir, writable, headless);
        } catch (RuntimeException e) {
            // Between frames no native code is running: the run can end here with one line.
            return fail("the host failed: " + e);
        } finally {
            Host.stop();
        }
    }

    private int play(Path packageDir, Path writable, boolean headless) {
        EngineRenderer.nativeSetPaths(packageDir.toAbsolutePath().toString(), writable.toAbsolutePath().toString());
        if (options.audioLog != null && !EngineRenderer.nativeSetAudioLog(options.audioLog.toString())) {
            return fail("--audio-log: cannot write " + options.audioLog);
        }
        if (options.stats != null && !EngineRenderer.nativeSetStatsLog(options.stats.toString(), report.vmUptimeAtMainMs())) {
            return fail("--stats: cannot write " + options.stats);
        }
        if (options.clock != null) EngineRenderer.nativeSetClock(options.clock);
        if (options.seed != null) EngineRenderer.nativeSetSeed(options.seed);
        report.surfaceStarts();
        final String problem = EngineRenderer.nativeOpenSurface(options.width, options.height, headless, TITLE);
        if (problem != null) return fail(problem);
        report.surfaceEnds();
        followWindow();

        final double clock0 = options.clock != null ? options.clock : Double.NaN;
        setTime(clock0);
        EngineRenderer.nativeInit(options.width, options.height);
        report.launchEnds();
        if (!EngineRenderer.nativeIsLaunched()) {
            EngineRenderer.nativeShutdown();
            return fail("the game did not launch: the package at " + packageDir + " is incomplete or broken");
        }
        int status = 0;
        long last = System.nanoTime();
        while (true) {
            final long startNanos = System.nanoTime();
            double dt = STEP;
            if (!fixedStep && frame > 0) dt = Math.min(0.25, Math.max(0.0, (startNanos - last) / 1e9));
            last = startNanos;
            // A fixed step keeps frame k at exactly k/60 s.
            gameTime = fixedStep ? frame / 60.0 : (frame > 0 ? gameTime + dt : 0.0);
            setTime(clock0);

            deliverEvents();
            if (botStatus > 0) {
                status = botStatus;
                break;
            }
            if (finishing || Host.exitRequested()) break;
            MainThreadQueue.drain();
            if (finishing || Host.exitRequested()) break;
            if (!EngineRenderer.nativeStep((float) dt)) break;
            status = takeRecordings();
            EngineRenderer.nativePresent();
            followWindow();
            if (frame == 0 && options.startupReport) {
                report.firstFrameEnds();
                System.out.println(report.line());
            }
            capturesAfterPresent();
            if (status != 0) break;
            if (!initialFocusSent) {
                initialFocusSent = true;
                focused = true;
                wrActivity.native_applicationDidBecomeActive();
            }
            frame++;
            if (finishing || Host.exitRequested()) break;
            if (options.frames != null && frame >= options.frames) break;
            // A window is watched: its frames keep to 60 a second, fixed step or not.
            if (!headless) pace(startNanos);
        }
        if (Host.exitRequested() && !EngineRenderer.nativeIsEnded()) {
            // wrApplication::exit ended the director: let it tear its scenes down.
            EngineRenderer.nativeStep(0.0f);
        }
        reportMissed();
        EngineRenderer.nativeShutdown();
        return status;
    }

    /** HostTime and the native logs follow the frame that begins. */
    private void setTime(double clock0) {
        EngineRenderer.nativeSetGameTime(gameTime);
        HostTime.set(gameTime, Double.isNaN(clock0) ? System.currentTimeMillis() / 1000.0 : clock0 + gameTime);
    }

    private void deliverEvents() {
        for (int i = 0; i < pendingReleases.size(); i++) {
            final TapRelease r = pendingReleases.get(i);
            if (r.frame() <= frame) {
                EngineRenderer.nativeTouch(EngineRenderer.TOUCH_UP, r.id(), r.x(), r.y());
                pendingReleases.remove(i--);
            }
        }
        for (EventScript.Event e : script.due(gameTime)) {
            deliver(e);
            if (finishing || Host.exitRequested()) return;
        }
        final int[] polled = EngineRenderer.nativePollEvents();
        for (int code : polled != null ? polled : new int[0]) {
            switch (code) {
                case EngineRenderer.EVENT_BACK -> back();
                case EngineRenderer.EVENT_FOCUS_LOST -> { if (initialFocusSent) focus(false); }
                case EngineRenderer.EVENT_FOCUS_GAINED -> { if (initialFocusSent) focus(true); }
                case EngineRenderer.EVENT_BACKGROUND -> background(true);
                case EngineRenderer.EVENT_FOREGROUND -> background(false);
                case EngineRenderer.EVENT_QUIT -> finish();
                default -> { }
            }
            if (finishing || Host.exitRequested()) return;
        }
        if (bot != null) {
            switch (bot.step(gameTime, this::tap)) {
                case DONE -> {
                    botStatus = 0;
                    finish();
                }
                case STUCK -> botStatus = 1;
                case PLAYING -> { }
            }
        }
    }

    private void deliver(EventScript.Event e) {
        switch (e.type()) {
            case "down" -> {
                final float[] at = where(e);
                if (at != null) EngineRenderer.nativeTouch(EngineRenderer.TOUCH_DOWN, e.touchId(), at[0], at[1]);
            }
            case "move" -> EngineRenderer.nativeTouch(EngineRenderer.TOUCH_MOVE, e.touchId(), e.number("x"), e.number("y"));
            case "up" -> EngineRenderer.nativeTouch(EngineRenderer.TOUCH_UP, e.touchId(), e.number("x"), e.number("y"));
            case "cancel" -> EngineRenderer.nativeTouch(EngineRenderer.TOUCH_CANCEL, e.touchId(), e.number("x"), e.number("y"));
            case "tap" -> {
                final float[] at = where(e);
                if (at != null) tap(e.touchId(), at[0], at[1]);
            }
            case "back" -> back();
            case "focus-lost" -> focus(false);
            case "focus-gained" -> focus(true);
            case "background" -> background(true);
            case "foreground" -> background(false);
            case "quit" -> finish();
            case "alert-button" -> {
                final int index = ((Number) e.fields().get("index")).intValue();
                if (!Host.pressAlertButton(index)) warn(e, "no host dialog is on show");
            }
            case "native" -> {
                final Object args = e.fields().get("args");
                Host.postNative(e.text("class"), e.text("method"), args == null ? null : Json.write(args));
            }
            case "answer" -> {
                try {
                    Host.answer(e.text("key"), Json.write(e.fields().get("value")));
                } catch (IllegalArgumentException problem) {
                    warn(e, problem.getMessage());
                }
            }
            default -> warn(e, "unknown event type");
        }
    }

    /** A finger's tap: down now, up at the same place in the next frame. */
    private void tap(int id, float x, float y) {
        EngineRenderer.nativeTouch(EngineRenderer.TOUCH_DOWN, id, x, y);
        pendingReleases.add(new TapRelease(frame + 1, id, x, y));
    }

    /** The event's point in window pixels: its "x" and "y", or its target's point; null (with a warning) when there is none. */
    private float[] where(EventScript.Event e) {
        final String target = e.target();
        if (target == null) return new float[] {e.number("x"), e.number("y")};
        final float[] points = KrPlaySight.nativeTargets(target);
        final int found = points == null ? 0 : points.length / 2;
        final int index = e.targetIndex();
        if (index >= found) {
            warn(e, "no target \"" + target + "\"" + (found == 0 ? " on the screen" : " of index " + index + " (" + found + " found)"));
            return null;
        }
        return new float[] {points[2 * index], points[2 * index + 1]};
    }

    private void back() {
        if (!wrActivity.native_onBackPressed()) finish();
    }

    private void focus(boolean gained) {
        if (gained == focused) return;
        focused = gained;
        if (gained) {
            wrActivity.native_applicationDidBecomeActive();
        } else {
            wrActivity.native_applicationWillResignActive();
        }
    }

    private void background(boolean enter) {
        if (enter == inBackground) return;
        inBackground = enter;
        if (enter) {
            EngineRenderer.nativeOnPause();
        } else {
            EngineRenderer.nativeOnResume();
        }
    }

    /** As a finishing activity: it loses the focus, goes to the background, and ends. */
    private void finish() {
        if (finishing) return;
        focus(false);
        background(true);
        finishing = true;
    }

    /** The screenshots, dumps and screen checks of this frame; non-zero when one cannot be written. */
    private int takeRecordings() {
        int status = 0;
        for (LaunchOptions.Timed s : options.screenshots) {
            if (s.frame() == frame && !EngineRenderer.nativeScreenshot(s.file().toString())) {
                status = fail("--screenshot: cannot write " + s.file());
            }
        }
        for (LaunchOptions.Timed d : options.dumps) {
            if (d.frame() == frame && !EngineRenderer.nativeDump(d.file().toString())) {
                status = fail("--dump: cannot write " + d.file());
            }
        }
        for (LaunchOptions.Timed c : options.checks) {
            if (c.frame() == frame && !EngineRenderer.nativeCheck(c.file().toString(), options.screenDpi())) {
                status = fail("--check: cannot write " + c.file());
            }
        }
        return status;
    }

    /** Host windows are placed over the game's window: they learn where it is. */
    private void followWindow() {
        GameWindow.set(EngineRenderer.nativeWindowBounds(), options.width, options.height);
    }

    /**
     * The display shows frame k once it is presented: whole-display captures come after, once
     * the host's dialogs on show (opened by then) have been painted.
     */
    private void capturesAfterPresent() {
        boolean waited = false;
        for (LaunchOptions.Timed c : options.displayCaptures) {
            if (c.frame() != frame) continue;
            if (!waited && !Host.awaitWindowsPainted(CAPTURE_WAIT_MILLIS)) {
                System.err.println("launcher: --capture-display: a host dialog was not painted within "
                                   + CAPTURE_WAIT_MILLIS + " ms");
            }
            waited = true;
            DisplayCapture.write(c.file());
        }
    }

    private void reportMissed() {
        final List<LaunchOptions.Timed> all = new ArrayList<>(options.screenshots);
        all.addAll(options.dumps);
        all.addAll(options.checks);
        all.addAll(options.displayCaptures);
        for (LaunchOptions.Timed t : all) {
            if (t.frame() >= frame && !Files.exists(t.file())) {
                System.err.println("launcher: the run ended before time " + t.time() + " s: " + t.file() + " was not written");
            }
        }
    }

    private static void pace(long startNanos) {
        final long remaining = (long) (STEP * 1e9) - (System.nanoTime() - startNanos);
        if (remaining <= 0) return;
        try {
            Thread.sleep(remaining / 1_000_000L, (int) (remaining % 1_000_000L));
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private static void warn(EventScript.Event e, String problem) {
        System.err.println("launcher: event of line " + e.line() + " (" + e.type() + "): " + problem);
    }

    static boolean hasDisplay() {
        final String driver = System.getenv("SDL_VIDEODRIVER");
        if ("offscreen".equals(driver) || "dummy".equals(driver)) return false;
        return Display.named();
    }

    /** $LB_PACKAGE_DIR, else the package built beside the host jar (build/package). */
    static Path defaultPackage() {
        final String env = System.getenv("LB_PACKAGE_DIR");
        if (env != null && !env.isEmpty()) return Paths.get(env);
        try {
            final Path jar = Paths.get(Launcher.class.getProtectionDomain().getCodeSource().getLocation().toURI());
            final Path build = jar.getParent() != null ? jar.getParent().getParent() : null;
            return build != null ? build.resolve("package") : null;
        } catch (java.net.URISyntaxException | SecurityException | NullPointerException e) {
            return null;
        }
    }

    private static String oneLine(String text) {
        return text == null ? "unknown reason" : text.replace('\n', ' ').strip();
    }

    private static int fail(String line) {
        System.err.println("play: " + oneLine(line));
        return 1;
    }
}
