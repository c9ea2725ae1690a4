package com.wrenlib.host;

import java.lang.annotation.Annotation;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * Records every host call that passes: in memory as text lines ({@code Class.method(args)}) and
 * JSON lines, and/or as JSON lines handed to a sink (a file). A JSON line is
 * {@code {"t": game seconds, "class", "method", "signature", "args": [...], "answer": ...}}, with
 * {@code "error"} added when the call threw. Arguments and answers marked with {@link Setting}
 * are written as the setting's name (null stays null), never their value.
 */
public final class Journal implements Interceptor {
    /** Where JSON lines go as they are made. */
    @FunctionalInterface
    public interface Sink {
        void write(String jsonLine);
    }

    private final boolean keep;
    private final Sink sink;
    private final List<String> lines = new ArrayList<>();
    private final List<String> jsonLines = new ArrayList<>();

    /** A journal that keeps its lines in memory (keep) and/or hands them to the sink (may be null). */
    public Journal(boolean keep, Sink sink) {
        this.keep = keep;
        this.sink = sink;
    }

    @Override
    public Object invoke(ServiceCall call, Next next) throws Throwable {
        final Object answer;
        try {
            answer = next.proceed();
        } catch (Throwable t) {
            record(call, null, t);
            throw t;
        }
        record(call, Neutral.convert(answer, call.method().getReturnType()), null);
        return answer;
    }

    /** The text lines so far. */
    public synchronized List<String> lines() {
        return new ArrayList<>(lines);
    }

    /** The JSON lines so far (kept ones only). */
    public synchronized List<String> jsonLines() {
        return new ArrayList<>(jsonLines);
    }

    public synchronized void clear() {
        lines.clear();
        jsonLines.clear();
    }

    private synchronized void record(ServiceCall call, Object answer, Throwable error) {
        final Object[] shown = shownArguments(call);
        final Object shownAnswer = shownValue(answer, setting(call.method().getDeclaredAnnotations()));
        final Map<String, Object> entry = new LinkedHashMap<>();
        entry.put("t", HostTime.gameTime());
        entry.put("class", call.className());
        entry.put("method", call.method().getName());
        entry.put("signature", call.signature());
        entry.put("args", Arrays.asList(shown));
        entry.put("answer", shownAnswer);
        if (error != null) entry.put("error", String.valueOf(error));
        final String json = Json.write(entry);
        if (keep) {
            lines.add(describe(call, shown));
            jsonLines.add(json);
        }
        if (sink != null) sink.write(json);
    }

    /** A stand-in for a setting's value: its name, a type of its own so the text form leaves it unquoted. */
    private record SettingName(String name) {
        @Override
        public String toString() {
            return name;
        }
    }

    private static Object[] shownArguments(ServiceCall call) {
        final Object[] args = call.args();
        final Annotation[][] annotations = call.method().getParameterAnnotations();
        final Object[] shown = new Object[args.length];
        for (int i = 0; i < args.length; i++) shown[i] = shownValue(args[i], setting(annotations[i]));
        return shown;
    }

    private static Object shownValue(Object value, String setting) {
        if (value == null || setting == null) return value;
        return new SettingName(setting);
    }

    private static String setting(Annotation[] annotations) {
        for (Annotation a : annotations) {
            if (a instanceof Setting s) return s.value();
        }
        return null;
    }

    /**
     * The text line of a call: Class.method(arg, ...). Strings are quoted with JSON escapes (so a
     * line never holds a line break), longs end in "L", floats in "f", doubles in "d"; null is
     * null; a setting is its bare name.
     */
    static String describe(ServiceCall call, Object[] shown) {
        final StringBuilder line = new StringBuilder();
        line.append(call.className()).append('.').append(call.method().getName()).append('(');
        for (int i = 0; i < shown.length; i++) {
            if (i > 0) line.append(", ");
            appendValue(line, shown[i]);
        }
        return line.append(')').toString();
    }

    private static void appendValue(StringBuilder out, Object value) {
        if (value instanceof String s) {
            JsonText.appendQuoted(out, s);
        } else if (value instanceof Long l) {
            out.append(l).append('L');
        } else if (value instanceof Float f) {
            out.append(f).append('f');
        } else if (value instanceof Double d) {
            out.append(d).append('d');
        } else {
            out.append(value);
        }
    }
}
