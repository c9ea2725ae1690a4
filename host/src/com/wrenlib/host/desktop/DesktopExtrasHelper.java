package com.wrenlib.host.desktop;

import java.awt.BorderLayout;
import java.awt.Window;
import javax.swing.BorderFactory;
import javax.swing.JLabel;
import javax.swing.JPanel;
import javax.swing.JProgressBar;
import javax.swing.JWindow;
import javax.swing.SwingConstants;
import javax.swing.SwingUtilities;

import com.wrenlib.host.HostConfig;
import com.wrenlib.host.RegularExpressions;
import com.wrenlib.wrExtrasHelper;

/** wrExtrasHelper on the desktop. */
final class DesktopExtrasHelper implements wrExtrasHelper.Service {
    private final boolean windows;

    DesktopExtrasHelper(HostConfig config) {
        windows = config.windows;
    }

    @Override
    public boolean validateWithRegularExpression(String text, String pattern) {
        return RegularExpressions.matchesWhole(text, pattern);
    }

    @Override
    public Object createActivityIndicator() {
        return new ActivityIndicator(windows);
    }

    @Override
    public void removeActivityIndicator(Object indicator) {
        if (indicator instanceof ActivityIndicator i) i.remove();
    }

    @Override
    public void setActivityIndicatorVisibility(Object indicator, boolean visible) {
        if (indicator instanceof ActivityIndicator i) i.setVisible(visible);
    }

    @Override
    public void setActivityIndicatorText(Object indicator, String text) {
        if (indicator instanceof ActivityIndicator i) i.setText(text);
    }

    /**
     * The busy indicator: a small undecorated window, always on top in the middle of the screen,
     * with a running progress bar and the text below it. Without a display nothing is shown; the
     * state is kept all the same. The window is made and changed on the event thread.
     */
    static final class ActivityIndicator {
        private final boolean showsWindow;
        private boolean visible = true;
        private boolean removed;
        private String text = "";
        private JWindow window;
        private JLabel label;

        ActivityIndicator(boolean showsWindow) {
            this.showsWindow = showsWindow;
            update();
        }

        synchronized void setVisible(boolean visible) {
            this.visible = visible;
            update();
        }

        synchronized void setText(String text) {
            this.text = text != null ? text : "";
            update();
        }

        synchronized void remove() {
            removed = true;
            update();
        }

        synchronized boolean isVisible() {
            return visible && !removed;
        }

        synchronized String text() {
            return text;
        }

        @Override
        public synchronized String toString() {
            return "ActivityIndicator(" + (removed ? "removed" : visible ? "visible" : "hidden") + ", \"" + text + "\")";
        }

        private void update() {
            if (!showsWindow) return;
            SwingUtilities.invokeLater(this::apply);
        }

        /** On the event thread: brings the window in line with the state. */
        private void apply() {
            final boolean show;
            final String shown;
            synchronized (this) {
                show = visible && !removed;
                shown = text;
                if (removed && window == null) return;
            }
            if (window == null) {
                window = new JWindow((Window) null);
                window.setAlwaysOnTop(true);
                final JPanel panel = new JPanel(new BorderLayout(0, 8));
                panel.setBorder(BorderFactory.createEmptyBorder(12, 16, 12, 16));
                final JProgressBar bar = new JProgressBar();
                bar.setIndeterminate(true);
                label = new JLabel("", SwingConstants.CENTER);
                panel.add(bar, BorderLayout.CENTER);
                panel.add(label, BorderLayout.SOUTH);
                window.setContentPane(panel);
            }
            synchronized (this) {
                if (removed) {
                    window.dispose();
                    return;
                }
            }
            label.setText(shown);
            label.setVisible(!shown.isEmpty());
            window.pack();
            window.setLocationRelativeTo(null);
            window.setVisible(show);
        }
    }
}
