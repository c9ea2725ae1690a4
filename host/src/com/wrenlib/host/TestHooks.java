package com.wrenlib.host;

/**
 * What native tests call (through JNI) to drive the scripted backend: reset it, set answers, make
 * calls throw and read the journal. Each reset installs a fresh scripted backend.
 */
public final class TestHooks {
    private static ScriptedBackend scripted = new ScriptedBackend();

    private TestHooks() {}

    /** A fresh scripted backend (empty journal, no answers, nothing failing) becomes the one in use. */
    public static synchronized void reset() {
        scripted = new ScriptedBackend();
        Backends.set(scripted);
    }

    /** The desktop backend becomes the one in use; the scripted one keeps its state. */
    public static synchronized void useDesktop() {
        Backends.set(null);
    }

    public static synchronized void useScripted() {
        Backends.set(scripted);
    }

    public static synchronized void answerBoolean(String className, String method, boolean value) {
        scripted.answer(className, method, value);
    }

    public static synchronized void answerInt(String className, String method, int value) {
        scripted.answer(className, method, value);
    }

    public static synchronized void answerLong(String className, String method, long value) {
        scripted.answer(className, method, value);
    }

    public static synchronized void answerFloat(String className, String method, float value) {
        scripted.answer(className, method, value);
    }

    public static synchronized void answerString(String className, String method, String value) {
        scripted.answer(className, method, value);
    }

    public static synchronized void fail(String className, String method) {
        scripted.fail(className, method);
    }

    /** The journal, one call per line, each line ended by "\n". */
    public static synchronized String journal() {
        final StringBuilder out = new StringBuilder();
        for (String line : scripted.journal()) out.append(line).append('\n');
        return out.toString();
    }

    public static synchronized void clearJournal() {
        scripted.clearJournal();
    }
}
