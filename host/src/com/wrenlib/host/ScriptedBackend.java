package com.wrenlib.host;

import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * The backend of tests and headless runs: a dynamic proxy over every service interface that
 * records each call in its journal and answers with the value set for its "Class.method" key.
 * Without a set value the fallback backend answers, else the neutral value. It can be told to
 * throw for a key.
 */
public final class ScriptedBackend implements Backend {
    /** What a call told to fail throws. */
    public static final class ScriptedFailure extends RuntimeException {
        private static final long serialVersionUID = 1L;

        ScriptedFailure(String what) {
            super("scripted failure of " + what);
        }
    }

    private final Journal journal;
    private final Answers answers = new Answers();
    private final Set<String> failing = new HashSet<>();
    private final LayeredBackend layered;

    /** A scripted backend keeping its journal in memory; the fallback answers calls without a set value (null: the neutral value). */
    public ScriptedBackend(Backend fallback) {
        journal = new Journal(true, null);
        final Interceptor failures = (call, next) -> {
            final String key = call.key();
            synchronized (failing) {
                if (failing.contains(key)) throw new ScriptedFailure(key);
            }
            return answers.invoke(call, next);
        };
        layered = new LayeredBackend(fallback, (call, next) -> journal.invoke(call, () -> failures.invoke(call, next)));
    }

    @Override
    public <T> T service(Class<T> type) {
        return layered.service(type);
    }

    /** The set answers (changing them changes later answers). */
    public Answers answers() {
        return answers;
    }

    /** Sets the answer of every later call of the class's method (null: the neutral value). */
    public void answer(String className, String method, Object value) {
        answers.set(className + "." + method, value);
    }

    /** Makes every later call of the class's method throw; an unknown key is refused. */
    public void fail(String className, String method) {
        final String key = className + "." + method;
        if (!Answers.isKnownKey(key)) throw new IllegalArgumentException("unknown key \"" + key + "\"");
        synchronized (failing) {
            failing.add(key);
        }
    }

    /** The calls so far, one text line each: Class.method(arg, ...). */
    public List<String> journal() {
        return journal.lines();
    }

    /** The calls so far as JSON lines. */
    public List<String> journalJson() {
        return journal.jsonLines();
    }

    public void clearJournal() {
        journal.clear();
    }
}
