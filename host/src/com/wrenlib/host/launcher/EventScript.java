package com.wrenlib.host.launcher;

import com.wrenlib.host.Json;
import com.wrenlib.host.NativeCalls;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * Scripted input: JSON lines of {"t": seconds, "type": ...}, checked when read. Input events
 * ("down", "move", "up", "cancel", "tap") carry "x" and "y" in window pixels from the top-left
 * corner and an optional touch "id" (default 0); "down" and "tap" may name a "target" instead
 * of "x" and "y" (see com.kerrow.KrPlaySight: "newest", "older" or a node's build name such as
 * "button_play"), with an optional "index" choosing among several points (default 0), found
 * when the event is delivered; life-cycle events are "back", "focus-lost",
 * "focus-gained", "background", "foreground" and "quit"; "alert-button" carries "index";
 * "native" carries "class", "method" and "args"; "answer" carries "key" and "value". Blank lines
 * are skipped. Events keep the file's order; {@link #due} hands out those whose time has come.
 */
public final class EventScript {
    /** One event of the file. */
    public record Event(int line, double time, String type, Map<String, Object> fields) {
        public float number(String key) {
            return ((Number) fields.get(key)).floatValue();
        }

        public int touchId() {
            final Object id = fields.get("id");
            return id instanceof Number n ? n.intValue() : 0;
        }

        public String text(String key) {
            return (String) fields.get(key);
        }

        /** The target's name, or null when the event carries "x" and "y". */
        public String target() {
            return fields.get("target") instanceof String t ? t : null;
        }

        /** Which of the target's points (default 0). */
        public int targetIndex() {
            final Object index = fields.get("index");
            return index instanceof Number n ? n.intValue() : 0;
        }
    }

    static final Set<String> TARGETED = Set.of("down", "tap");

    static final Set<String> INPUT = Set.of("down", "move", "up", "cancel", "tap");
    static final Set<String> LIFE_CYCLE = Set.of("back", "focus-lost", "focus-gained", "background", "foreground", "quit");

    private final List<Event> events;
    private final boolean[] delivered;
    private int firstPending;

    private EventScript(List<Event> events) {
        this.events = events;
        this.delivered = new boolean[events.size()];
    }

    /** An empty script. */
    public static EventScript none() {
        return new EventScript(List.of());
    }

    /** Reads and checks the file; a problem is one line naming the file and line. */
    public static EventScript read(Path file) throws LaunchOptions.UsageException {
        final List<String> lines;
        try {
            lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        } catch (IOException e) {
            throw new LaunchOptions.UsageException("--events: cannot read " + file + ": " + e.getMessage());
        }
        return parse(lines, file.toString());
    }

    /** Parses the lines; the name stands for the file in messages. */
    public static EventScript parse(List<String> lines, String name) throws LaunchOptions.UsageException {
        final List<Event> events = new ArrayList<>();
        for (int i = 0; i < lines.size(); i++) {
            final String text = lines.get(i).strip();
            if (text.isEmpty()) continue;
            final String where = name + ":" + (i + 1) + ": ";
            final Object value;
            try {
                value = Json.parse(text);
            } catch (IllegalArgumentException e) {
                throw new LaunchOptions.UsageException(where + "not JSON (" + e.getMessage() + ")");
            }
            if (!(value instanceof Map<?, ?> map)) throw new LaunchOptions.UsageException(where + "an event is a JSON object");
            @SuppressWarnings("unchecked")
            final Map<String, Object> fields = (Map<String, Object>) map;
            if (!(fields.get("t") instanceof Number t) || !Double.isFinite(t.doubleValue()) || t.doubleValue() < 0) {
                throw new LaunchOptions.UsageException(where + "\"t\" must be a number of seconds, at least 0");
            }
            if (!(fields.get("type") instanceof String type)) throw new LaunchOptions.UsageException(where + "\"type\" is missing");
            check(where, type, fields);
            events.add(new Event(i + 1, t.doubleValue(), type, fields));
        }
        return new EventScript(events);
    }

    private static void check(String where, String type, Map<String, Object> fields) throws LaunchOptions.UsageException {
        if (INPUT.contains(type)) {
            if (TARGETED.contains(type) && fields.containsKey("target")) {
                if (!(fields.get("target") instanceof String t) || t.isEmpty()) {
                    throw new LaunchOptions.UsageException(where + "\"target\" must be a name");
                }
                if (fields.containsKey("x") || fields.containsKey("y")) {
                    throw new LaunchOptions.UsageException(where + "\"" + type + "\" takes \"target\" or \"x\" and \"y\", not both");
                }
                final Object index = fields.get("index");
                if (index != null && !wholeNumber(index)) {
                    throw new LaunchOptions.UsageException(where + "\"index\" must be a whole number of at least 0");
                }
            } else {
                for (String key : new String[] {"x", "y"}) {
                    if (!(fields.get(key) instanceof Number n) || !Double.isFinite(n.doubleValue())) {
                        throw new LaunchOptions.UsageException(where + "\"" + type + "\" needs a number \"" + key + "\"");
                    }
                }
            }
            final Object id = fields.get("id");
            if (id != null && !wholeNumber(id)) {
                throw new LaunchOptions.UsageException(where + "\"id\" must be a whole number of at least 0");
            }
        } else if (LIFE_CYCLE.contains(type)) {
            return;
        } else if (type.equals("alert-button")) {
            if (!(fields.get("index") instanceof Number n) || n.doubleValue() != Math.rint(n.doubleValue()) || n.doubleValue() < 0) {
                throw new LaunchOptions.UsageException(where + "\"alert-button\" needs a whole number \"index\" of at least 0");
            }
        } else if (type.equals("native")) {
            if (!(fields.get("class") instanceof String) || !(fields.get("method") instanceof String)) {
                throw new LaunchOptions.UsageException(where + "\"native\" needs \"class\" and \"method\"");
            }
            final Object args = fields.get("args");
            if (args != null && !(args instanceof List)) throw new LaunchOptions.UsageException(where + "\"args\" must be an array");
            try {
                NativeCalls.prepare((String) fields.get("class"), (String) fields.get("method"), (List<?>) args);
            } catch (IllegalArgumentException e) {
                throw new LaunchOptions.UsageException(where + e.getMessage());
            }
        } else if (type.equals("answer")) {
            if (!(fields.get("key") instanceof String) || !fields.containsKey("value")) {
                throw new LaunchOptions.UsageException(where + "\"answer\" needs \"key\" and \"value\"");
            }
        } else {
            throw new LaunchOptions.UsageException(where + "unknown event type \"" + type + "\"");
        }
    }

    private static boolean wholeNumber(Object value) {
        return value instanceof Number n && n.doubleValue() == Math.rint(n.doubleValue()) && n.doubleValue() >= 0
            && n.doubleValue() <= Integer.MAX_VALUE;
    }

    /** The events not yet handed out whose time is at most the given one, in file order. */
    public List<Event> due(double time) {
        final List<Event> out = new ArrayList<>();
        for (int i = firstPending; i < events.size(); i++) {
            // Frame times are k/60: the tolerance keeps "t": 0.1 in frame 6 despite rounding.
            if (!delivered[i] && events.get(i).time() <= time + 1e-9) {
                delivered[i] = true;
                out.add(events.get(i));
            }
        }
        while (firstPending < events.size() && delivered[firstPending]) firstPending++;
        return out;
    }
}
