package com.wrenlib.host.launcher;

import java.lang.management.ManagementFactory;
import java.time.Instant;
import java.util.Locale;

/**
 * Where the start-up time goes, measured inside the process, as --startup-report prints it:
 *
 * <ul>
 *   <li>jvm: from the process's start to the launcher's main (the JVM's own start);
 *   <li>host: from main to the library's load (options, the host's backend);
 *   <li>load: System.loadLibrary, JNI_OnLoad included;
 *   <li>surface: opening the surface and its GL context (the platform's, not the library's);
 *   <li>launch: the surface-created entry (did-finish-launching: configuration, the first screen);
 *   <li>first_frame: the first step, draw and present;
 *   <li>library: from the library's load to the first frame presented, less the surface;
 *   <li>ratio: library / jvm.
 * </ul>
 *
 * <p>The process's start is the wall-clock time in {@value #EXEC_TIME}, as bash's
 * $EPOCHREALTIME gives it just before exec'ing java (seconds, microseconds after the point).
 * Without it the JVM's own record of its creation stands in (whole milliseconds, and after the
 * java launcher's first steps), and the line says so with {@code jvm_from=vm}.
 */
final class StartupReport {
    /** The environment variable with the time of the process's start. */
    static final String EXEC_TIME = "LB_EXEC_TIME";

    private final long mainNanos = System.nanoTime();
    private final Instant mainInstant = Instant.now();
    private long loadStart;
    private long loadEnd;
    private long surfaceStart;
    private long surfaceEnd;
    private long launchEnd;
    private long firstFrameEnd;

    /** Made first thing in main. */
    StartupReport() {}

    /** The JVM's uptime at main in milliseconds, as its own start record gives it. */
    double vmUptimeAtMainMs() {
        return mainInstant.toEpochMilli() - ManagementFactory.getRuntimeMXBean().getStartTime();
    }

    void loadStarts() { loadStart = System.nanoTime(); }

    void loadEnds() { loadEnd = System.nanoTime(); }

    void surfaceStarts() { surfaceStart = System.nanoTime(); }

    void surfaceEnds() { surfaceEnd = System.nanoTime(); }

    void launchEnds() { launchEnd = System.nanoTime(); }

    void firstFrameEnds() { firstFrameEnd = System.nanoTime(); }

    /** The report's one line; call after {@link #firstFrameEnds}. */
    String line() {
        final Long exec = execMicros(System.getenv(EXEC_TIME));
        final double jvm;
        final String from;
        if (exec != null) {
            jvm = (mainInstant.getEpochSecond() * 1_000_000L + mainInstant.getNano() / 1000 - exec) / 1e3;
            from = "exec";
        } else {
            jvm = vmUptimeAtMainMs();
            from = "vm";
        }
        final double surface = ms(surfaceStart, surfaceEnd);
        final double library = ms(loadStart, firstFrameEnd) - surface;
        return String.format(Locale.ROOT,
            "startup: jvm_ms=%.2f jvm_from=%s host_ms=%.2f load_ms=%.2f surface_ms=%.2f launch_ms=%.2f"
                + " first_frame_ms=%.2f library_ms=%.2f ratio=%.3f",
            jvm, from, ms(mainNanos, loadStart), ms(loadStart, loadEnd), surface, ms(surfaceEnd, launchEnd),
            ms(launchEnd, firstFrameEnd), library, library / jvm);
    }

    private static double ms(long from, long to) {
        return (to - from) / 1e6;
    }

    /**
     * Microseconds since the epoch from "S.UUUUUU" (a comma in locales that write one, at most six
     * digits after it); null when absent or malformed.
     */
    static Long execMicros(String text) {
        if (text == null || !text.matches("[0-9]{1,12}([.,][0-9]{1,6})?")) return null;
        final String[] parts = text.split("[.,]");
        final long seconds = Long.parseLong(parts[0]);
        final long micros = parts.length > 1 ? Long.parseLong((parts[1] + "00000").substring(0, 6)) : 0;
        return seconds * 1_000_000L + micros;
    }
}
