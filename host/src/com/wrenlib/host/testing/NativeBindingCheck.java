package com.wrenlib.host.testing;

import java.io.IOException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.TreeSet;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;

/**
 * Checks from a real Java process that the game library binds every native method of the kit's
 * and the game's Java classes: it loads the library, then compares the natives declared by every
 * class of the host jar (com.wrenlib and com.kerrow, test classes aside) with the ones the VM
 * logged as registered (run with -Xlog:jni+resolve=debug:file=LOG).
 *
 * <p>Usage: NativeBindingCheck LOG HOST_JAR [LIBRARY_PATH]. Exit 0 when every native is bound
 * (one line per native on standard output, "bound" or "NOT BOUND"), else 1.
 */
public final class NativeBindingCheck {
    private static final String REGISTERED = "Registering JNI native method ";

    private NativeBindingCheck() {}

    public static void main(String[] args) throws IOException {
        if (args.length < 2) {
            System.err.println("usage: NativeBindingCheck LOG HOST_JAR [LIBRARY_PATH]");
            System.exit(2);
        }
        if (args.length > 2) {
            System.load(Path.of(args[2]).toAbsolutePath().toString());
        } else {
            System.loadLibrary("ladybug");
        }
        final Set<String> declared = declaredNatives(Path.of(args[1]));
        final Set<String> registered = registeredNatives(Path.of(args[0]));
        int unbound = 0;
        for (String name : declared) {
            final boolean bound = registered.contains(name);
            if (!bound) unbound++;
            System.out.println((bound ? "bound " : "NOT BOUND ") + name);
        }
        if (declared.isEmpty()) {
            System.out.println("no native methods found in " + args[1]);
            System.exit(1);
        }
        System.out.println(declared.size() + " natives, " + unbound + " not bound");
        System.exit(unbound == 0 ? 0 : 1);
    }

    /** Class.method of every native method of the jar's kit and game classes. */
    static Set<String> declaredNatives(Path jar) throws IOException {
        final Set<String> out = new TreeSet<>();
        final List<String> classes = new ArrayList<>();
        try (JarFile file = new JarFile(jar.toFile())) {
            for (Enumeration<JarEntry> e = file.entries(); e.hasMoreElements();) {
                final String name = e.nextElement().getName();
                if (!name.endsWith(".class")) continue;
                if (!name.startsWith("com/wrenlib/") && !name.startsWith("com/kerrow/")) continue;
                if (name.startsWith("com/wrenlib/host/testing/")) continue;
                classes.add(name.substring(0, name.length() - ".class".length()).replace('/', '.'));
            }
        }
        for (String className : classes) {
            final Class<?> cls;
            try {
                cls = Class.forName(className, false, NativeBindingCheck.class.getClassLoader());
            } catch (ClassNotFoundException | LinkageError e) {
                System.out.println("cannot load " + className + ": " + e);
                continue;
            }
            for (Method m : cls.getDeclaredMethods()) {
                if (Modifier.isNative(m.getModifiers())) out.add(cls.getName() + "." + m.getName());
            }
        }
        return out;
    }

    /** Class.method of every native the VM's log shows as registered. */
    static Set<String> registeredNatives(Path log) throws IOException {
        final Set<String> out = new HashSet<>();
        for (String line : Files.readAllLines(log, StandardCharsets.UTF_8)) {
            final int at = line.indexOf(REGISTERED);
            if (at < 0) continue;
            String name = line.substring(at + REGISTERED.length());
            final int end = name.indexOf(']');
            if (end >= 0) name = name.substring(0, end);
            out.add(name.strip());
        }
        return out;
    }
}
