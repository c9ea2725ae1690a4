package com.wrenlib.host;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The backend of tests and headless runs: it records every call (class, method, arguments) in a
 * journal and answers with the value set for the class and method. Without a set value it gives
 * the real answer where that needs no device (the regular-expression check), else null, the
 * neutral value. It can be told to throw for a class and method.
 */
public final class ScriptedBackend implements Backend {
    /** What a call told to fail throws. */
    public static final class ScriptedFailure extends RuntimeException {
        private static final long serialVersionUID = 1L;

        ScriptedFailure(String what) {
            super("scripted failure of " + what);
        }
    }

    private final List<String> journal = new ArrayList<>();
    private final Map<String, Object> answers = new HashMap<>();
    private final Set<String> failing = new HashSet<>();

    @Override
    public synchronized Object call(String className, String method, Object... args) {
        journal.add(describe(className, method, args));
        final String key = className + "." + method;
        if (failing.contains(key)) throw new ScriptedFailure(key);
        if (answers.containsKey(key)) return answers.get(key);
        if (key.equals("wrExtrasHelper.validateWithRegularExpression") && args != null && args.length == 2) {
            return RegularExpressions.matchesWhole((String) args[0], (String) args[1]);
        }
        return null;
    }

    /** Sets the answer of every later call of the class's method (null: the neutral value). */
    public synchronized void answer(String className, String method, Object value) {
        answers.put(className + "." + method, value);
    }

    /** Makes every later call of the class's method throw. */
    public synchronized void fail(String className, String method) {
        failing.add(className + "." + method);
    }

    /** The calls so far, one line each: Class.method(arg, ...). */
    public synchronized List<String> journal() {
        return new ArrayList<>(journal);
    }

    public synchronized void clearJournal() {
        journal.clear();
    }

    /**
     * One journal line. Strings are quoted with Java escapes (so a line never holds a line break),
     * longs end in "L", floats in "f", doubles in "d"; null is null.
     */
    public static String describe(String className, String method, Object... args) {
        final StringBuilder line = new StringBuilder();
        line.append(className).append('.').append(method).append('(');
        if (args != null) {
            for (int i = 0; i < args.length; i++) {
                if (i > 0) line.append(", ");
                appendValue(line, args[i]);
            }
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
