package com.wrenlib.host;

import com.wrenlib.host.desktop.DesktopBackend;

import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/**
 * What native tests call (through JNI) to drive the host: reset the scripted backend, set
 * answers, make calls throw, read the journal, switch to a desktop or launcher-like host with
 * options, and read what the desktop stand-ins did (links they would open, lines they wrote).
 */
public final class TestHooks {
    private static ScriptedBackend scripted = newScripted();
    private static final List<String> notices = new ArrayList<>();
    private static final List<String> openedLinks = new ArrayList<>();

    private TestHooks() {}

    private static ScriptedBackend newScripted() {
        return new ScriptedBackend(new MapBackend().put(com.wrenlib.wrExtrasHelper.Service.class,
                                                        DesktopBackend.textCheckOnly()));
    }

    /**
     * A fresh scripted backend (empty journal, no answers, nothing failing) becomes the one in
     * use; the host's time, dialogs, exit flag and the recorded lines and links start afresh.
     */
    public static synchronized void reset() {
        Host.stop();
        HostTime.reset();
        AlertRegistry.reset();
        MainThreadQueue.clear();
        Host.setExitHandler(null);
        Host.clearExitRequest();
        synchronized (notices) {
            notices.clear();
            openedLinks.clear();
        }
        scripted = newScripted();
        Backends.set(scripted);
    }

    /** A desktop backend with the test options (no windows, recorded lines and links) becomes the one in use. */
    public static synchronized void useDesktop() {
        Backends.set(new DesktopBackend(testConfig()));
    }

    public static synchronized void useScripted() {
        Backends.set(scripted);
    }

    /**
     * Starts the host as the launcher does ({@link Host#start}) with options given as JSON:
     * "kind" ("desktop"/"scripted"), "lang", "writable", "network" ("real"/"online"/"offline"),
     * "noAds", "audioPlayerActive", "version", "storeScheme", "adCacheDelay", "journal" (a file), "answers" (an
     * object). Windows never open; lines and links are recorded. The text of the fault, or null.
     */
    public static synchronized String start(String optionsJson) {
        try {
            Host.start(config(optionsJson));
            return null;
        } catch (Exception e) {
            return e.getMessage() != null ? e.getMessage() : e.toString();
        }
    }

    /** {@link Host#postNative}; the fault's text, or null. */
    public static String postNative(String className, String method, String jsonArgs) {
        try {
            Host.postNative(className, method, jsonArgs);
            return null;
        } catch (IllegalArgumentException e) {
            return e.getMessage();
        }
    }

    /** Shows the missed reminders as the launcher does before loading the library; how many. */
    public static synchronized int showMissedReminders(String optionsJson, double clockSeconds) {
        return Host.showMissedReminders(config(optionsJson), clockSeconds);
    }

    private static HostConfig testConfig() {
        final HostConfig c = new HostConfig();
        c.windows = false;
        c.notices = line -> {
            synchronized (notices) {
                notices.add(line);
            }
        };
        c.runner = argv -> {
            synchronized (notices) {
                openedLinks.add(Json.write(argv));
            }
        };
        return c;
    }

    private static HostConfig config(String optionsJson) {
        final HostConfig c = testConfig();
        final Object root = Json.parse(optionsJson != null && !optionsJson.isEmpty() ? optionsJson : "{}");
        if (!(root instanceof Map<?, ?> o)) throw new IllegalArgumentException("the options are not a JSON object");
        if ("scripted".equals(o.get("kind"))) c.kind = HostConfig.Kind.SCRIPTED;
        if (o.get("lang") instanceof String s) c.language = s;
        if (o.get("writable") instanceof String s) c.writableDir = Paths.get(s);
        if (o.get("network") instanceof String s) c.network = HostConfig.Network.valueOf(s.toUpperCase());
        if (o.get("noAds") instanceof Boolean b) c.noAds = b;
        if (o.get("audioPlayerActive") instanceof Boolean b) c.audioPlayerActive = b;
        if (o.get("version") instanceof String s) c.version = s;
        if (o.get("storeScheme") instanceof String s) c.storeScheme = s;
        if (o.get("adCacheDelay") instanceof Number n) c.adCacheDelay = n.doubleValue();
        if (o.get("journal") instanceof String s) c.journalFile = Paths.get(s);
        if (o.get("answers") instanceof Map<?, ?>) c.answers = Answers.parse(Json.write(o.get("answers")));
        return c;
    }

    /** False when no host class has the method (the answer is not set). */
    public static synchronized boolean answerBoolean(String className, String method, boolean value) {
        return answer(className, method, value);
    }

    public static synchronized boolean answerInt(String className, String method, int value) {
        return answer(className, method, value);
    }

    public static synchronized boolean answerLong(String className, String method, long value) {
        return answer(className, method, value);
    }

    public static synchronized boolean answerFloat(String className, String method, float value) {
        return answer(className, method, value);
    }

    public static synchronized boolean answerString(String className, String method, String value) {
        return answer(className, method, value);
    }

    /** Sets answers of the scripted backend from JSON (an array: in turn); the fault's text, or null. */
    public static synchronized String answerJson(String key, String jsonValue) {
        try {
            scripted.answers().setJson(key, Json.parse(jsonValue));
            return null;
        } catch (IllegalArgumentException e) {
            return e.getMessage();
        }
    }

    private static boolean answer(String className, String method, Object value) {
        try {
            scripted.answer(className, method, value);
            return true;
        } catch (IllegalArgumentException e) {
            return false;
        }
    }

    /** False when no host class has the method. */
    public static synchronized boolean fail(String className, String method) {
        try {
            scripted.fail(className, method);
            return true;
        } catch (IllegalArgumentException e) {
            return false;
        }
    }

    /** The journal, one call per line, each line ended by "\n". */
    public static synchronized String journal() {
        return joined(scripted.journal());
    }

    /** The journal as JSON lines, each ended by "\n". */
    public static synchronized String journalJson() {
        return joined(scripted.journalJson());
    }

    public static synchronized void clearJournal() {
        scripted.clearJournal();
    }

    /** The lines the desktop stand-ins wrote for the user, each ended by "\n". */
    public static String notices() {
        synchronized (notices) {
            return joined(notices);
        }
    }

    /** The argument vectors the link opener ran, one JSON array per line. */
    public static String openedLinks() {
        synchronized (notices) {
            return joined(openedLinks);
        }
    }

    /** Disagreements between host classes, their services and the desktop backend, one per line. */
    public static String mismatches() {
        final List<String> problems = new ArrayList<>(Services.mismatches());
        for (String missing : new DesktopBackend(testConfig()).missingServices()) {
            problems.add(missing + ": no desktop service");
        }
        HostTime.reset();
        return joined(problems);
    }

    private static String joined(List<String> lines) {
        final StringBuilder out = new StringBuilder();
        for (String line : lines) out.append(line).append('\n');
        return out.toString();
    }
}
