package com.wrenlib.host;

import com.wrenlib.host.desktop.DesktopBackend;
import com.wrenlib.host.desktop.Reminders;

import java.io.BufferedWriter;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;

/**
 * The launcher's handle on the host. In order: {@link #showMissedReminders} before the library
 * is loaded, {@link #start} with the options, {@link #setExitHandler}; every frame
 * {@link HostTime#set} and {@link MainThreadQueue#drain}; the events {@link #answer},
 * {@link #pressAlertButton} and {@link #postNative}, with {@link #isAlertOnShow}; {@link #exitRequested} to end the loop;
 * {@link #stop} at the end.
 */
public final class Host {
    private static HostConfig config = new HostConfig();
    private static Answers answers = new Answers();
    private static BufferedWriter journalWriter;
    private static volatile Runnable exitHandler;
    private static volatile boolean exitRequested;
    private static volatile boolean journalFailed;

    private Host() {}

    /**
     * Makes the backend the options ask for the one in use: the desktop or the scripted one,
     * with the set answers over it and, with a journal file, the journal over both.
     *
     * @throws IOException when the journal file cannot be opened
     */
    public static synchronized void start(HostConfig options) throws IOException {
        stop();
        HostTime.reset();
        AlertRegistry.reset();
        exitRequested = false;
        config = options;
        answers = options.answers != null ? options.answers : new Answers();
        final Backend base = options.kind == HostConfig.Kind.SCRIPTED
            ? DesktopBackend.windowless(options)
            : new DesktopBackend(options);
        Backend top = new LayeredBackend(base, answers);
        if (options.journalFile != null) {
            final Path parent = options.journalFile.toAbsolutePath().getParent();
            if (parent != null) Files.createDirectories(parent);
            journalWriter = Files.newBufferedWriter(options.journalFile, StandardCharsets.UTF_8,
                                                    StandardOpenOption.CREATE, StandardOpenOption.TRUNCATE_EXISTING,
                                                    StandardOpenOption.WRITE);
            final BufferedWriter writer = journalWriter;
            top = new LayeredBackend(top, new Journal(false, line -> writeLine(writer, line)));
        }
        Backends.set(top);
    }

    /** Closes the journal file; the backend stays in use. */
    public static synchronized void stop() {
        if (journalWriter != null) {
            try {
                journalWriter.close();
            } catch (IOException e) {
                System.err.println("host: the journal could not be closed: " + e.getMessage());
            }
            journalWriter = null;
        }
    }

    /** The options in use (the defaults before {@link #start}). */
    public static synchronized HostConfig config() {
        return config;
    }

    /**
     * The "answer" event: from now on the key ("Class.method") answers the JSON value (an array:
     * used in turn, the last repeating).
     *
     * @throws IllegalArgumentException for malformed JSON, an unknown key or a value that does not fit
     */
    public static void answer(String key, String jsonValue) {
        final Answers target;
        synchronized (Host.class) {
            target = answers;
        }
        target.setJson(key, Json.parse(jsonValue));
    }

    /**
     * The "alert-button" event: presses the button of the host dialog shown last; the press
     * reaches native code through the queue. False when no dialog is on show.
     */
    public static boolean pressAlertButton(int index) {
        return AlertRegistry.pressLast(index);
    }

    /** Whether a host dialog is on show (one that {@link #pressAlertButton} reaches). */
    public static boolean isAlertOnShow() {
        return AlertRegistry.anyShown();
    }

    /**
     * The "native" event: queues the native entry of the host class ("wrKiipKit",
     * "native_onModalShow") with the arguments, a JSON array (or null for none), for the GL thread.
     *
     * @throws IllegalArgumentException for malformed JSON, an unknown entry or unfitting arguments
     */
    public static void postNative(String className, String method, String jsonArgs) {
        final Object args = jsonArgs == null || jsonArgs.isEmpty() ? null : Json.parse(jsonArgs);
        if (args != null && !(args instanceof java.util.List)) throw new IllegalArgumentException("the arguments are not a JSON array");
        MainThreadQueue.post(NativeCalls.prepare(className, method, (java.util.List<?>) args));
    }

    /** What runs (once, on the GL thread) when native code asks the host to finish. */
    public static void setExitHandler(Runnable handler) {
        exitHandler = handler;
    }

    /** Whether native code asked the host to finish since the start. */
    public static boolean exitRequested() {
        return exitRequested;
    }

    /** Forgets an earlier exit request (tests). */
    static void clearExitRequest() {
        exitRequested = false;
    }

    /** Native code asks the host to finish (wrActivity.exit): flags it and tells the handler. */
    public static void requestExit() {
        final boolean first = !exitRequested;
        exitRequested = true;
        final Runnable handler = exitHandler;
        if (first && handler != null) handler.run();
    }

    /**
     * Shows the reminders of the writable directory's store that fell due by the clock while
     * the game was not running, and drops them from the store. Call before the library loads.
     *
     * @return how many were shown
     */
    public static int showMissedReminders(HostConfig options, double clockSeconds) {
        return new Reminders(options).showDue(clockSeconds);
    }

    /**
     * Waits, up to the time given, until every host dialog on show has been painted on the
     * display (at once when none is); false when the time ran out. Not on the event thread.
     */
    public static boolean awaitWindowsPainted(long timeoutMillis) {
        return DesktopBackend.awaitWindowsPainted(timeoutMillis);
    }

    /** The backend used when none was started: the desktop with the default options. */
    static Backend defaultBackend() {
        return new DesktopBackend(new HostConfig());
    }

    private static void writeLine(BufferedWriter writer, String line) {
        try {
            synchronized (writer) {
                writer.write(line);
                writer.newLine();
                writer.flush();
            }
        } catch (IOException e) {
            // A closed or failing journal must not fail the host call it records.
            if (!journalFailed) System.err.println("host: the journal could not be written: " + e.getMessage());
            journalFailed = true;
        }
    }
}
