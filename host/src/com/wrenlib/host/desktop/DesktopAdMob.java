package com.wrenlib.host.desktop;

import com.wrenlib.host.HostConfig;

import java.awt.AWTError;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.HeadlessException;
import java.awt.Rectangle;
import java.awt.Window;
import javax.swing.JLabel;
import javax.swing.JWindow;
import javax.swing.SwingConstants;
import javax.swing.SwingUtilities;

/**
 * wrAdMob on the desktop: the banner is a thin strip window along the bottom of the screen while
 * it is shown. With no ads, or without a display, nothing is shown.
 */
final class DesktopAdMob implements com.wrenlib.wrAdMob.Service {
    private final HostConfig config;
    private boolean shown; // guarded by this
    private JWindow strip; // event thread only

    DesktopAdMob(HostConfig config) {
        this.config = config;
    }

    @Override
    public void init(String unitId) {}

    @Override
    public synchronized void showAd() {
        if (config.noAds || !config.windows || shown) return;
        shown = true;
        SwingUtilities.invokeLater(this::apply);
    }

    @Override
    public synchronized void hideAd() {
        if (!shown) return;
        shown = false;
        SwingUtilities.invokeLater(this::apply);
    }

    private synchronized boolean isShown() {
        return shown;
    }

    /** On the event thread: the strip follows the shown flag. */
    private void apply() {
        try {
            if (!isShown()) {
                if (strip != null) strip.dispose();
                strip = null;
                return;
            }
            if (strip != null) return;
            strip = new JWindow((Window) null);
            strip.setAlwaysOnTop(true);
            final JLabel label = new JLabel("Banner ad", SwingConstants.CENTER);
            label.setOpaque(true);
            label.setBackground(new Color(0xfff3c4));
            label.setPreferredSize(new Dimension(320, 50));
            strip.setContentPane(label);
            strip.pack();
            final Rectangle screen = strip.getGraphicsConfiguration().getBounds();
            strip.setLocation(screen.x + (screen.width - strip.getWidth()) / 2, screen.y + screen.height - strip.getHeight());
            strip.setVisible(true);
        } catch (HeadlessException | AWTError e) {
            config.notice("banner: cannot open: " + e.getMessage());
        }
    }
}
