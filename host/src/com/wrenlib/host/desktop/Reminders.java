package com.wrenlib.host.desktop;

import com.wrenlib.host.HostConfig;
import com.wrenlib.host.HostTime;
import com.wrenlib.host.Json;
import com.wrenlib.wrLocalNotification;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * wrLocalNotification on the desktop. Scheduled reminders are kept, with the localised title and
 * text they were scheduled with and the clock time they fall due, in "notifications.json" in the
 * writable directory, so they outlive the process. A reminder is shown (a small window, or a line
 * without a display) once the game's clock reaches its time, and then dropped; those that fell
 * due while the game was not running are shown when the host starts. Scheduling an id again
 * replaces it; cancelling removes it.
 */
public final class Reminders implements wrLocalNotification.Service {
    /** The store's file name in the writable directory. */
    public static final String FILE = "notifications.json";

    /** One reminder. */
    record Reminder(int id, String title, String text, double due) {}

    private final HostConfig config;
    private final Path file;
    private final List<Reminder> reminders = new ArrayList<>();

    public Reminders(HostConfig config) {
        this.config = config;
        this.file = config.writable().resolve(FILE);
        load();
    }

    @Override
    public synchronized void scheduleLocalNotification(int id, String title, String message, float delaySeconds) {
        reminders.removeIf(r -> r.id == id);
        reminders.add(new Reminder(id, title != null ? title : "", message != null ? message : "",
                                   HostTime.now() + delaySeconds));
        save();
    }

    @Override
    public synchronized void cancelLocalNotification(int id) {
        if (reminders.removeIf(r -> r.id == id)) save();
    }

    /** Shows the reminders due by the game's clock now (run every frame). */
    public void tick() {
        showDue(HostTime.now());
    }

    /** Shows, in the order they fell due, the reminders due by the clock time, and drops them. */
    public int showDue(double clockSeconds) {
        final List<Reminder> due = new ArrayList<>();
        synchronized (this) {
            for (Reminder r : reminders) {
                if (r.due <= clockSeconds) due.add(r);
            }
            if (due.isEmpty()) return 0;
            reminders.removeAll(due);
            save();
        }
        due.sort(Comparator.comparingDouble(Reminder::due));
        for (Reminder r : due) show(r);
        return due.size();
    }

    private void show(Reminder r) {
        if (config.windows) {
            Dialogs.open(config, r.title, List.of(r.text), List.of("OK"), index -> {}, false, Dialogs.Look.MESSAGE);
        } else {
            config.notice("reminder " + r.id + ": " + r.title + ": " + r.text);
        }
    }

    private void load() {
        final String text;
        try {
            text = new String(Files.readAllBytes(file), StandardCharsets.UTF_8);
        } catch (NoSuchFileException e) {
            return;
        } catch (IOException e) {
            System.err.println("host: the reminders could not be read: " + e.getMessage());
            return;
        }
        try {
            final Object root = Json.parse(text);
            if (!(root instanceof Map<?, ?> map) || !(map.get("reminders") instanceof List<?> list)) return;
            for (Object o : list) {
                if (!(o instanceof Map<?, ?> m)) continue;
                if (m.get("id") instanceof Number id && m.get("title") instanceof String title
                    && m.get("text") instanceof String body && m.get("due") instanceof Number due) {
                    reminders.add(new Reminder(id.intValue(), title, body, due.doubleValue()));
                }
            }
        } catch (IllegalArgumentException e) {
            System.err.println("host: the reminders file is malformed and is ignored: " + e.getMessage());
        }
    }

    /** Replaces the file atomically: a temporary file beside it is written, then moved over it. */
    private void save() {
        final List<Object> list = new ArrayList<>();
        for (Reminder r : reminders) {
            final Map<String, Object> m = new LinkedHashMap<>();
            m.put("id", r.id);
            m.put("title", r.title);
            m.put("text", r.text);
            m.put("due", r.due);
            list.add(m);
        }
        final Map<String, Object> root = new LinkedHashMap<>();
        root.put("reminders", list);
        try {
            Files.createDirectories(file.getParent());
            final Path temporary = file.resolveSibling(FILE + ".tmp");
            Files.write(temporary, Json.write(root).getBytes(StandardCharsets.UTF_8));
            try {
                Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            } catch (AtomicMoveNotSupportedException e) {
                Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING);
            }
        } catch (IOException e) {
            System.err.println("host: the reminders could not be saved: " + e.getMessage());
        }
    }
}
