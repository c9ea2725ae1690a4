package com.wrenlib.host;

import java.io.IOException;
import java.lang.reflect.Method;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Set answers of host calls by "Class.method" key: one value, or a sequence used in turn whose
 * last value repeats. As an interceptor it answers the calls it has a value for and passes the
 * others on. Keys that name no method of a host class are refused, as are values that cannot
 * answer the method (a text for a boolean method, say).
 */
public final class Answers implements Interceptor {
    private static final class Sequence {
        final List<Object> values;
        int next;

        Sequence(List<Object> values) {
            this.values = values;
        }

        Object take() {
            final Object value = values.get(Math.min(next, values.size() - 1));
            if (next < values.size()) next++;
            return value;
        }
    }

    private final Map<String, Sequence> answers = new HashMap<>();

    /** The answers of a JSON object text: keys "Class.method", values an answer or an array of answers. */
    public static Answers parse(String jsonText) {
        final Object root = Json.parse(jsonText);
        if (!(root instanceof Map<?, ?> map)) throw new IllegalArgumentException("the answers are not a JSON object");
        final Answers answers = new Answers();
        for (Map.Entry<?, ?> e : map.entrySet()) answers.setJson((String) e.getKey(), e.getValue());
        return answers;
    }

    /** The answers of a file; the message of the exception names the file and the fault. */
    public static Answers read(Path file) throws IOException {
        final String text = new String(Files.readAllBytes(file), StandardCharsets.UTF_8);
        try {
            return parse(text);
        } catch (IllegalArgumentException e) {
            throw new IOException(file + ": " + e.getMessage(), e);
        }
    }

    /** Whether the key names a method of a host class. */
    public static boolean isKnownKey(String key) {
        return !Services.methods(key).isEmpty();
    }

    /** Sets one answer for every later call; null answers the neutral value. */
    public synchronized void set(String key, Object value) {
        final List<Object> one = new ArrayList<>();
        one.add(value);
        setSequence(key, one);
    }

    /** Sets answers used in turn, the last repeating; an empty sequence is refused. */
    public synchronized void setSequence(String key, List<?> values) {
        if (values == null || values.isEmpty()) throw new IllegalArgumentException("no answer given for " + key);
        final List<Method> methods = Services.methods(key);
        if (methods.isEmpty()) throw new IllegalArgumentException("unknown answer key \"" + key + "\": no host class has that method");
        for (Object value : values) {
            final boolean fits = methods.stream().anyMatch(m -> Neutral.fits(value, m.getReturnType()));
            if (!fits) {
                throw new IllegalArgumentException("the answer " + Json.write(value) + " does not fit " + key + " (it returns "
                                                   + methods.get(0).getReturnType().getSimpleName() + ")");
            }
        }
        answers.put(key, new Sequence(new ArrayList<>(values)));
    }

    /** Sets an answer read from JSON: an array is a sequence, anything else one answer. */
    public synchronized void setJson(String key, Object jsonValue) {
        if (jsonValue instanceof List<?> list) setSequence(key, list);
        else set(key, jsonValue);
    }

    public synchronized boolean has(String key) {
        return answers.containsKey(key);
    }

    public synchronized void clear() {
        answers.clear();
    }

    /** True while no answer is set for any method of the service's host class. */
    @Override
    public synchronized boolean passesThrough(Class<?> service) {
        if (answers.isEmpty()) return true;
        final String prefix = Services.className(service) + ".";
        for (String key : answers.keySet()) {
            if (key.startsWith(prefix)) return false;
        }
        return true;
    }

    @Override
    public Object invoke(ServiceCall call, Next next) throws Throwable {
        final String key = call.key();
        synchronized (this) {
            final Sequence sequence = answers.get(key);
            if (sequence != null) return sequence.take();
        }
        return next.proceed();
    }
}
