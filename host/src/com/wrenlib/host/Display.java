package com.wrenlib.host;

import java.awt.GraphicsEnvironment;

/** Whether this process can open windows. */
public final class Display {
    private Display() {}

    /** Not headless, and on X11/Wayland systems a display is named. */
    public static boolean available() {
        if (GraphicsEnvironment.isHeadless()) return false;
        final String os = System.getProperty("os.name", "").toLowerCase();
        return !(os.contains("linux") || os.contains("bsd")) || named();
    }

    /** Whether an X11 or Wayland display is named ($DISPLAY or $WAYLAND_DISPLAY). */
    public static boolean named() {
        final String display = System.getenv("DISPLAY");
        final String wayland = System.getenv("WAYLAND_DISPLAY");
        return (display != null && !display.isEmpty()) || (wayland != null && !wayland.isEmpty());
    }
}
