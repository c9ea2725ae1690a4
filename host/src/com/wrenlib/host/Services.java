package com.wrenlib.host;

import com.kerrow.KrAppVersion;
import com.kerrow.KrFacebook;
import com.kerrow.KrLocalization;
import com.wrenlib.host.testing.Probe;
import com.wrenlib.wrActivity;
import com.wrenlib.wrAdMob;
import com.wrenlib.wrAlertViewHelper;
import com.wrenlib.wrAudioPlayer;
import com.wrenlib.wrChartboost;
import com.wrenlib.wrExtrasHelper;
import com.wrenlib.wrFacebook;
import com.wrenlib.wrFlurry;
import com.wrenlib.wrKiipKit;
import com.wrenlib.wrLeadBolt;
import com.wrenlib.wrLocalNotification;
import com.wrenlib.wrNetworkStatus;
import com.wrenlib.wrTestFlight;
import com.wrenlib.wrUIKit;
import com.wrenlib.wrUrl;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** The service interfaces of the host classes, and what is derived from them (keys, signatures). */
public final class Services {
    private static final List<Class<?>> GAME = List.of(
        wrActivity.Service.class, wrAudioPlayer.Service.class, wrNetworkStatus.Service.class, wrUrl.Service.class,
        wrUIKit.Service.class, wrExtrasHelper.Service.class, wrLocalNotification.Service.class,
        wrAlertViewHelper.Service.class, wrFacebook.Service.class, wrKiipKit.Service.class, wrLeadBolt.Service.class,
        wrChartboost.Service.class, wrFlurry.Service.class, wrTestFlight.Service.class, wrAdMob.Service.class,
        KrAppVersion.Service.class, KrLocalization.Service.class, KrFacebook.Service.class);

    private static final List<Class<?>> KNOWN;

    static {
        final List<Class<?>> known = new ArrayList<>(GAME);
        known.add(Probe.Service.class);
        KNOWN = List.copyOf(known);
    }

    private Services() {}

    /** The services of the kit's and the game's host classes. */
    public static List<Class<?>> all() {
        return GAME;
    }

    /** Those and the test probe's: every service whose keys answers may name. */
    public static List<Class<?>> known() {
        return KNOWN;
    }

    /** The host class a service belongs to (the class it is nested in). */
    public static Class<?> hostClass(Class<?> service) {
        final Class<?> outer = service.getDeclaringClass();
        return outer != null ? outer : service;
    }

    /** The host class's simple name, e.g. "wrUrl". */
    public static String className(Class<?> service) {
        return hostClass(service).getSimpleName();
    }

    /** The methods a "Class.method" key names (overloads share a key); empty when none. */
    public static List<Method> methods(String key) {
        final List<Method> found = new ArrayList<>();
        if (key == null) return found;
        final int dot = key.indexOf('.');
        if (dot <= 0) return found;
        final String cls = key.substring(0, dot);
        final String name = key.substring(dot + 1);
        for (Class<?> service : KNOWN) {
            if (!className(service).equals(cls)) continue;
            for (Method m : service.getMethods()) {
                if (m.getName().equals(name)) found.add(m);
            }
        }
        return found;
    }

    /** The JNI type signature of a method, e.g. "(ILjava/lang/String;)V". */
    public static String signature(Method method) {
        final StringBuilder out = new StringBuilder("(");
        for (Class<?> p : method.getParameterTypes()) out.append(descriptor(p));
        return out.append(')').append(descriptor(method.getReturnType())).toString();
    }

    static String descriptor(Class<?> type) {
        if (type == void.class) return "V";
        if (type == boolean.class) return "Z";
        if (type == byte.class) return "B";
        if (type == char.class) return "C";
        if (type == short.class) return "S";
        if (type == int.class) return "I";
        if (type == long.class) return "J";
        if (type == float.class) return "F";
        if (type == double.class) return "D";
        if (type.isArray()) return "[" + descriptor(type.getComponentType());
        return "L" + type.getName().replace('.', '/') + ";";
    }

    /**
     * Mismatches between each host class and its service: a service method without a public
     * static twin of the same name and signature in the host class, or a public static method of
     * the host class (not native) that the service lacks. Empty when all agree.
     */
    public static List<String> mismatches() {
        final List<String> problems = new ArrayList<>();
        for (Class<?> service : KNOWN) {
            final Class<?> host = hostClass(service);
            for (Method m : service.getMethods()) {
                try {
                    final Method twin = host.getMethod(m.getName(), m.getParameterTypes());
                    if (!Modifier.isStatic(twin.getModifiers()) || twin.getReturnType() != m.getReturnType()) {
                        problems.add(host.getSimpleName() + "." + m.getName() + signature(m) + ": no static twin");
                    }
                } catch (NoSuchMethodException e) {
                    problems.add(host.getSimpleName() + "." + m.getName() + signature(m) + ": missing in the class");
                }
            }
            for (Method m : host.getDeclaredMethods()) {
                final int mod = m.getModifiers();
                if (!Modifier.isStatic(mod) || !Modifier.isPublic(mod) || Modifier.isNative(mod)) continue;
                final boolean inService = Arrays.stream(service.getMethods())
                    .anyMatch(s -> s.getName().equals(m.getName()) && signature(s).equals(signature(m)));
                if (!inService) problems.add(host.getSimpleName() + "." + m.getName() + signature(m) + ": not in the service");
            }
        }
        return problems;
    }
}
