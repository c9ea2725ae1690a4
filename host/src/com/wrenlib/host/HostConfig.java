package com.wrenlib.host;

import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import java.util.function.Consumer;

/**
 * How the host answers, as the launcher's options set it. Every field has a default; the
 * launcher changes those its options name and hands the object to {@link Host#start}.
 */
public final class HostConfig {
    /** The network status the game sees. */
    public enum Network {
        /** The machine's: online when a non-loopback interface is up. */
        REAL,
        ONLINE,
        OFFLINE
    }

    /** Which backend answers. */
    public enum Kind {
        /** Windows, files and the desktop's opener. */
        DESKTOP,
        /** The journal and set answers; desktop-like answers for what needs no window. */
        SCRIPTED
    }

    /** Runs a program with its argument vector (never through a shell). */
    @FunctionalInterface
    public interface Runner {
        void run(List<String> argv) throws java.io.IOException;
    }

    /** --backend. */
    public Kind kind = Kind.DESKTOP;
    /** --lang: the host's current language; null for the user's locale. */
    public String language;
    /** The application package's directory (the host's windows use its fonts); null when unknown. */
    public Path packageDir;
    /** --writable: where the host keeps its files (reminders, analytics); null for {@link #defaultWritableDir()}. */
    public Path writableDir;
    /** --online / --offline. */
    public Network network = Network.REAL;
    /** --no-ads: the ad stand-ins report nothing cached. */
    public boolean noAds;
    /** --audio-player-active: wrAudioPlayer.isActive answers true. */
    public boolean audioPlayerActive;
    /** --answers: set answers overriding the backend's (null for none). */
    public Answers answers;
    /** --journal: the file every host call is written to as a JSON line (null for none). */
    public Path journalFile;
    /** The application's version (KrAppVersion.appVersion). */
    public String version = System.getProperty("ladybug.version", BuildInfo.VERSION);
    /** The scheme of the store link, which the link opener opens besides http and https. */
    public String storeScheme = BuildInfo.STORE_SCHEME;
    /** Whether host windows (dialogs, ads, reminders) may open; false writes a line instead. */
    public boolean windows = Display.available();
    /** Game seconds from a cache request of an ad stand-in to its report. */
    public double adCacheDelay = 1.0;
    /** How the desktop's opener is run; null: started as a process when windows may open, else a line. */
    public Runner runner;
    /** Where the host's lines for the user go when no window can show them (standard output). */
    public Consumer<String> notices = line -> {
        System.out.println(line);
        System.out.flush();
    };

    /** The writable directory in use: the set one, else the default. */
    public Path writable() {
        return writableDir != null ? writableDir : defaultWritableDir();
    }

    /**
     * $LB_WRITABLE_DIR when set, else $XDG_DATA_HOME/ladybug-brain when that is absolute, else
     * ~/.local/share/ladybug-brain: the engine's own default.
     */
    public static Path defaultWritableDir() {
        final String env = System.getenv("LB_WRITABLE_DIR");
        if (env != null && !env.isEmpty()) return Paths.get(env);
        final String xdg = System.getenv("XDG_DATA_HOME");
        if (xdg != null && xdg.startsWith("/")) return Paths.get(xdg, "ladybug-brain");
        final String home = System.getenv("HOME");
        if (home != null && !home.isEmpty()) return Paths.get(home, ".local/share/ladybug-brain");
        return Paths.get("/tmp/ladybug-brain");
    }

    /** A copy of these options (the answers object is shared). */
    public HostConfig copy() {
        final HostConfig c = new HostConfig();
        c.kind = kind;
        c.language = language;
        c.writableDir = writableDir;
        c.packageDir = packageDir;
        c.network = network;
        c.noAds = noAds;
        c.audioPlayerActive = audioPlayerActive;
        c.answers = answers;
        c.journalFile = journalFile;
        c.version = version;
        c.storeScheme = storeScheme;
        c.windows = windows;
        c.adCacheDelay = adCacheDelay;
        c.runner = runner;
        c.notices = notices;
        return c;
    }

    /** Writes a line for the user. */
    public void notice(String line) {
        if (notices != null) notices.accept(line);
    }
}
