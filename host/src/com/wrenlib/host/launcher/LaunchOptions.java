package com.wrenlib.host.launcher;

import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;

/** The launcher's command line. {@link #parse} refuses anything it does not know with one line. */
public final class LaunchOptions {
    /** A bad command line; the message is the one line to print. */
    public static final class UsageException extends Exception {
        private static final long serialVersionUID = 1L;

        UsageException(String message) {
            super(message);
        }
    }

    /** Something to write at a game time: T:FILE. */
    public record Timed(double time, Path file) {
        /** The frame whose time T rounds to: frame k is at k/60 s. */
        public long frame() {
            return Math.round(time * 60.0);
        }
    }

    public int width = 720;
    public int height = 1280;
    public String language;
    public boolean headless;
    public String backend;
    public Path answers;
    public Path packageDir;
    public Path writableDir;
    public Long seed;
    public Double clock;
    public Path events;
    public Long frames;
    public final List<Timed> screenshots = new ArrayList<>();
    public final List<Timed> displayCaptures = new ArrayList<>();
    public final List<Timed> dumps = new ArrayList<>();
    public final List<Timed> checks = new ArrayList<>();
    /** The screen density the size check uses; null: 240 for the small preset, else 320. */
    public Integer dpi;
    private boolean smallPreset;
    public Path journal;
    public Path audioLog;
    public Path stats;
    public boolean startupReport;
    public Boolean online;
    public boolean noAds;
    public boolean audioPlayerActive;
    public Integer botGames;
    public double botSkill = DEFAULT_BOT_SKILL;
    public boolean help;

    /** The player bot's chance of tapping the newest ladybug when none is given. */
    public static final double DEFAULT_BOT_SKILL = 0.9;

    public static final String USAGE = String.join("\n",
        "usage: play [OPTIONS]",
        "  --device phone|tablet|small|WxH   frame size in pixels, portrait (phone 720x1280, tablet 1536x2048, small 480x800)",
        "  --lang CODE                        the host's language (default: the user's locale)",
        "  --headless                         offscreen surface, even with a display",
        "  --backend desktop|scripted         default: desktop with a display, scripted when headless",
        "  --answers FILE                     answers of host calls: {\"Class.method\": value or [values...]}",
        "  --package DIR                      the application package (default: the built package)",
        "  --writable DIR                     the writable directory (default: the XDG data directory)",
        "  --seed N                           replaces the time seed",
        "  --clock SECONDS                    the wall-clock time at the first frame (seconds since the epoch)",
        "  --events FILE                      scripted input, JSON lines {\"t\": seconds, \"type\": ...}; a \"tap\" or",
        "                                     \"down\" at \"x\", \"y\" or at a \"target\" (newest, older, a node's name) and \"index\"",
        "  --frames N                         stop after N frames",
        "  --screenshot T:FILE                a PNG of the GL frame at game time T (repeatable)",
        "  --capture-display T:FILE           a PNG of the whole display at time T (repeatable; needs a display)",
        "  --dump T:FILE                      the director's state and the scene tree at time T (repeatable)",
        "  --check T:FILE                     the screen checks at time T, one problem a line (repeatable)",
        "  --dpi N                            the density the size check uses (default 240 small, else 320)",
        "  --journal FILE                     every host call, JSON lines",
        "  --audio-log FILE                   every music and effect call, JSON lines",
        "  --stats FILE                       start-up times, then live objects, memory and frame times, JSON lines",
        "  --startup-report                   one line after the first frame: the JVM's start, the library's load, the",
        "                                     surface, the library's work to the first frame (less the surface), their ratio",
        "  --online | --offline               the network status the game sees",
        "  --no-ads                           the ad stand-ins report nothing cached",
        "  --audio-player-active              wrAudioPlayer.isActive answers true",
        "  --bot N[:SKILL]                    the player bot plays N games, tapping the newest ladybug with",
        "                                     probability SKILL (0 to 1, default 0.9); its coin follows --seed",
        "  --help                             this text");

    /** Parses the arguments; the first problem is thrown as one line. */
    public static LaunchOptions parse(String[] args) throws UsageException {
        final LaunchOptions o = new LaunchOptions();
        for (int i = 0; i < args.length; i++) {
            final String arg = args[i];
            switch (arg) {
                case "--help", "-h" -> o.help = true;
                case "--headless" -> o.headless = true;
                case "--online" -> o.online = Boolean.TRUE;
                case "--offline" -> o.online = Boolean.FALSE;
                case "--no-ads" -> o.noAds = true;
                case "--startup-report" -> o.startupReport = true;
                case "--audio-player-active" -> o.audioPlayerActive = true;
                case "--device" -> o.setDevice(value(args, ++i, arg));
                case "--lang" -> o.language = language(value(args, ++i, arg));
                case "--backend" -> {
                    final String b = value(args, ++i, arg);
                    if (!b.equals("desktop") && !b.equals("scripted")) {
                        throw new UsageException("--backend: expected desktop or scripted, got \"" + b + "\"");
                    }
                    o.backend = b;
                }
                case "--answers" -> o.answers = path(value(args, ++i, arg));
                case "--package" -> o.packageDir = path(value(args, ++i, arg));
                case "--writable" -> o.writableDir = path(value(args, ++i, arg));
                case "--seed" -> o.seed = integer(value(args, ++i, arg), arg, Long.MIN_VALUE);
                case "--clock" -> o.clock = seconds(value(args, ++i, arg), arg);
                case "--events" -> o.events = path(value(args, ++i, arg));
                case "--frames" -> o.frames = integer(value(args, ++i, arg), arg, 1);
                case "--screenshot" -> o.screenshots.add(timed(value(args, ++i, arg), arg));
                case "--capture-display" -> o.displayCaptures.add(timed(value(args, ++i, arg), arg));
                case "--dump" -> o.dumps.add(timed(value(args, ++i, arg), arg));
                case "--check" -> o.checks.add(timed(value(args, ++i, arg), arg));
                case "--dpi" -> o.dpi = (int) Math.min(10000, integer(value(args, ++i, arg), arg, 1));
                case "--journal" -> o.journal = path(value(args, ++i, arg));
                case "--audio-log" -> o.audioLog = path(value(args, ++i, arg));
                case "--stats" -> o.stats = path(value(args, ++i, arg));
                case "--bot" -> o.setBot(value(args, ++i, arg));
                default -> throw new UsageException("unknown option \"" + arg + "\" (--help lists them)");
            }
        }
        return o;
    }

    /**
     * Whether every frame advances exactly 1/60 s: headless, or whenever events, dumps, checks,
     * screenshots, display captures, a frame count or the bot are asked for.
     */
    public boolean fixedStep(boolean surfaceHeadless) {
        return headless || surfaceHeadless || events != null || !dumps.isEmpty() || !checks.isEmpty() || !screenshots.isEmpty()
            || !displayCaptures.isEmpty() || frames != null || botGames != null;
    }

    /** The density of the screen in dots per inch: --dpi, else 240 for the small preset and 320 otherwise. */
    public int screenDpi() {
        return dpi != null ? dpi : (smallPreset ? 240 : 320);
    }

    private void setDevice(String name) throws UsageException {
        smallPreset = name.equals("small");
        switch (name) {
            case "phone" -> size(720, 1280);
            case "tablet" -> size(1536, 2048);
            case "small" -> size(480, 800);
            default -> {
                final String[] parts = name.toLowerCase(Locale.ROOT).split("x", -1);
                if (parts.length != 2) throw new UsageException("--device: expected phone, tablet, small or WxH, got \"" + name + "\"");
                final long w = integer(parts[0], "--device width", 1);
                final long h = integer(parts[1], "--device height", 1);
                if (w > 16384 || h > 16384) throw new UsageException("--device: at most 16384 pixels a side, got " + name);
                size((int) w, (int) h);
            }
        }
    }

    private void size(int w, int h) {
        width = w;
        height = h;
    }

    private void setBot(String text) throws UsageException {
        final int colon = text.indexOf(':');
        final String count = colon < 0 ? text : text.substring(0, colon);
        botGames = (int) Math.min(Integer.MAX_VALUE, integer(count, "--bot", 1));
        if (colon >= 0) {
            final String skill = text.substring(colon + 1);
            double value = Double.NaN;
            try {
                value = Double.parseDouble(skill);
            } catch (NumberFormatException e) {
                // refused below
            }
            if (!(value >= 0.0 && value <= 1.0) || !skill.matches("[0-9.eE+-]+")) {
                throw new UsageException("--bot: the skill must be a number from 0 to 1, got \"" + skill + "\"");
            }
            botSkill = value;
        }
    }

    private static String value(String[] args, int i, String option) throws UsageException {
        if (i >= args.length) throw new UsageException(option + ": a value is missing");
        return args[i];
    }

    private static Path path(String text) throws UsageException {
        if (text.isEmpty()) throw new UsageException("an empty path");
        return Path.of(text);
    }

    private static String language(String code) throws UsageException {
        if (!code.matches("[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,8})*")) {
            throw new UsageException("--lang: expected a language code such as en or de, got \"" + code + "\"");
        }
        return code;
    }

    private static long integer(String text, String option, long minimum) throws UsageException {
        final long value;
        try {
            value = Long.parseLong(text);
        } catch (NumberFormatException e) {
            throw new UsageException(option + ": expected a whole number, got \"" + text + "\"");
        }
        if (value < minimum) throw new UsageException(option + ": expected at least " + minimum + ", got " + value);
        return value;
    }

    private static double seconds(String text, String option) throws UsageException {
        final double value;
        try {
            value = Double.parseDouble(text);
        } catch (NumberFormatException e) {
            throw new UsageException(option + ": expected seconds, got \"" + text + "\"");
        }
        if (!Double.isFinite(value) || value < 0) throw new UsageException(option + ": expected seconds of at least 0, got " + text);
        return value;
    }

    private static Timed timed(String text, String option) throws UsageException {
        final int colon = text.indexOf(':');
        if (colon <= 0 || colon == text.length() - 1) throw new UsageException(option + ": expected T:FILE, got \"" + text + "\"");
        return new Timed(seconds(text.substring(0, colon), option), path(text.substring(colon + 1)));
    }
}
