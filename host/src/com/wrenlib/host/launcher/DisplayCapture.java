package com.wrenlib.host.launcher;

import java.awt.AWTException;
import java.awt.GraphicsEnvironment;
import java.awt.HeadlessException;
import java.awt.Rectangle;
import java.awt.Robot;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Path;

import javax.imageio.ImageIO;

/** PNGs of the whole display (host dialogs included), through java.awt.Robot. */
final class DisplayCapture {
    private DisplayCapture() {}

    /** Writes the display to the file; false (with a line on standard error) when it cannot. */
    static boolean write(Path file) {
        try {
            Rectangle all = new Rectangle();
            for (var device : GraphicsEnvironment.getLocalGraphicsEnvironment().getScreenDevices()) {
                all = all.union(device.getDefaultConfiguration().getBounds());
            }
            final BufferedImage image = new Robot().createScreenCapture(all);
            if (!ImageIO.write(image, "png", file.toFile())) throw new IOException("no PNG writer");
            return true;
        } catch (AWTException | HeadlessException | IOException | SecurityException e) {
            System.err.println("launcher: --capture-display: " + file + ": " + e.getMessage());
            return false;
        }
    }
}
