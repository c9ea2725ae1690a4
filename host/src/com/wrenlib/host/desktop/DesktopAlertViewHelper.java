package com.wrenlib.host.desktop;

import com.wrenlib.host.AlertRegistry;
import com.wrenlib.host.HostConfig;
import com.wrenlib.host.MainThreadQueue;
import com.wrenlib.wrAlertViewHelper;
import java.awt.AWTError;
import java.awt.HeadlessException;
import javax.swing.JPasswordField;
import javax.swing.JTextField;
import javax.swing.SwingUtilities;
import javax.swing.event.DocumentEvent;
import javax.swing.event.DocumentListener;
import javax.swing.text.JTextComponent;

/**
 * wrAlertViewHelper on the desktop: a phone-like alert card over the game's window
 * ({@link AlertCard}) with the title, the message, up to three buttons and, for styles 1 and 2, a
 * text entry. A button press does not close the card (native code decides by removing the
 * alert); it is queued for the GL thread. Escape presses the cancel button, when there is one. Without a display no window is made:
 * showing the alert writes a line with its title, message and captions, and only a scripted
 * press (an "alert-button" event) can answer it; nothing is pressed on the user's behalf, so an
 * unseen prompt is never taken as declined.
 */
final class DesktopAlertViewHelper implements wrAlertViewHelper.Service {
    private final HostConfig config;
    private int made;

    DesktopAlertViewHelper(HostConfig config) {
        this.config = config;
    }

    @Override
    public Object createAlertView(long alert, String title, String message, String button0, String button1,
                                  String button2, int cancelButtonIndex, int style) {
        final int number;
        synchronized (this) {
            number = ++made;
        }
        return new Alert(config, number, alert, title, message, new String[] {button0, button1, button2},
                         cancelButtonIndex, style);
    }

    @Override
    public void showAlertView(Object alert) {
        if (alert instanceof Alert a) a.show();
    }

    @Override
    public void hideAlertView(Object alert) {
        if (alert instanceof Alert a) a.hide();
    }

    @Override
    public void removeAlertView(Object alert) {
        if (alert instanceof Alert a) a.remove();
    }

    @Override
    public String getAlertViewText(Object alert) {
        return alert instanceof Alert a ? a.text() : null;
    }

    /** One alert; its window is made on the event thread when it is first shown. */
    static final class Alert implements AlertRegistry.Pressable {
        private final HostConfig config;
        private final int number;
        private final long handle;
        private final String title;
        private final String message;
        private final String[] captions;
        private final int cancel;
        private final int style;
        private volatile String text = "";
        private volatile boolean removed;
        private AlertCard dialog; // event thread only

        Alert(HostConfig config, int number, long handle, String title, String message, String[] captions, int cancel,
              int style) {
            this.config = config;
            this.number = number;
            this.handle = handle;
            this.title = title != null ? title : "";
            this.message = message != null ? message : "";
            this.captions = captions.clone();
            this.cancel = cancel;
            this.style = style;
        }

        void show() {
            if (removed) return;
            AlertRegistry.shown(this);
            if (!config.windows) {
                final StringBuilder line = new StringBuilder("alert: ").append(title).append(": ").append(message);
                for (String caption : captions) {
                    if (caption != null) line.append(" [").append(caption).append(']');
                }
                config.notice(line.append(" [no display]").toString());
                return;
            }
            SwingUtilities.invokeLater(() -> {
                if (removed) return;
                try {
                    if (dialog == null) dialog = build();
                    dialog.show();
                } catch (HeadlessException | AWTError e) {
                    config.notice("alert: \"" + title + "\" cannot open: " + e.getMessage());
                    AlertRegistry.gone(this);
                }
            });
        }

        void hide() {
            AlertRegistry.gone(this);
            if (!config.windows) return;
            SwingUtilities.invokeLater(() -> {
                if (dialog != null) dialog.hide();
            });
        }

        void remove() {
            removed = true;
            AlertRegistry.gone(this);
            if (!config.windows) return;
            SwingUtilities.invokeLater(() -> {
                if (dialog != null) {
                    dialog.dispose();
                    dialog = null;
                }
            });
        }

        /** As journals write it. */
        @Override
        public String toString() {
            return "alert#" + number;
        }

        String text() {
            return style == 1 || style == 2 ? text : null;
        }

        /** Queues the press for the GL thread; a press after removal goes nowhere. */
        @Override
        public void press(int index) {
            if (removed || index < 0 || index >= captions.length || captions[index] == null) return;
            MainThreadQueue.post(() -> {
                if (!removed) wrAlertViewHelper.onButtonClicked(handle, index);
            });
        }

        private AlertCard build() {
            JTextComponent entry = null;
            if (style == 1 || style == 2) {
                final JTextComponent field = style == 1 ? new JPasswordField(20) : new JTextField(20);
                field.getDocument().addDocumentListener(new DocumentListener() {
                    @Override
                    public void insertUpdate(DocumentEvent e) {
                        text = field.getText();
                    }

                    @Override
                    public void removeUpdate(DocumentEvent e) {
                        text = field.getText();
                    }

                    @Override
                    public void changedUpdate(DocumentEvent e) {
                        text = field.getText();
                    }
                });
                entry = field;
            }
            return new AlertCard(config, title, message, captions, entry, false, new AlertCard.Actions() {
                @Override
                public void button(int index) {
                    press(index);
                }

                @Override
                public void escape() {
                    if (cancel >= 0 && cancel < captions.length && captions[cancel] != null) press(cancel);
                }
            });
        }
    }
}
