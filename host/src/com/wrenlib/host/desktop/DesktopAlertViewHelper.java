package com.wrenlib.host.desktop;

import com.wrenlib.host.MainThreadQueue;
import com.wrenlib.wrAlertViewHelper;
import java.awt.BorderLayout;
import java.awt.FlowLayout;
import java.awt.GraphicsEnvironment;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import javax.swing.BorderFactory;
import javax.swing.BoxLayout;
import javax.swing.JButton;
import javax.swing.JDialog;
import javax.swing.JLabel;
import javax.swing.JPanel;
import javax.swing.JPasswordField;
import javax.swing.JTextField;
import javax.swing.SwingUtilities;
import javax.swing.WindowConstants;
import javax.swing.event.DocumentEvent;
import javax.swing.event.DocumentListener;
import javax.swing.text.JTextComponent;

/**
 * wrAlertViewHelper on the desktop: a small non-modal dialog window with the title, the message,
 * up to three buttons and, for styles 1 and 2, a text entry. A button press does not close the
 * window (native code decides by removing the alert); it is queued for the GL thread. Closing
 * the window presses the cancel button, when there is one. Without a display no window is made
 * and createAlertView answers null (the alert is not shown).
 */
final class DesktopAlertViewHelper implements DesktopBackend.Service {
    @Override
    public Object call(String method, Object[] args) {
        switch (method) {
            case "createAlertView":
                return createAlertView((Long) args[0], (String) args[1], (String) args[2],
                                       new String[] {(String) args[3], (String) args[4], (String) args[5]},
                                       (Integer) args[6], (Integer) args[7]);
            case "showAlertView":
                if (args[0] instanceof Alert a) a.show();
                return null;
            case "hideAlertView":
                if (args[0] instanceof Alert a) a.hide();
                return null;
            case "removeAlertView":
                if (args[0] instanceof Alert a) a.remove();
                return null;
            case "getAlertViewText":
                return args[0] instanceof Alert a ? a.text() : null;
            default:
                throw new UnsupportedOperationException("wrAlertViewHelper." + method);
        }
    }

    /** Whether windows can be shown: not headless, and on X11/Wayland systems a display is named. */
    static boolean canShowWindows() {
        if (GraphicsEnvironment.isHeadless()) return false;
        final String os = System.getProperty("os.name", "").toLowerCase();
        if (os.contains("linux") || os.contains("bsd")) {
            final String display = System.getenv("DISPLAY");
            final String wayland = System.getenv("WAYLAND_DISPLAY");
            return (display != null && !display.isEmpty()) || (wayland != null && !wayland.isEmpty());
        }
        return true;
    }

    static Object createAlertView(long handle, String title, String message, String[] captions, int cancel,
                                  int style) {
        if (!canShowWindows()) return null;
        return new Alert(handle, title, message, captions, cancel, style);
    }

    /** One alert; its window is made on the event thread when it is first shown. */
    static final class Alert {
        private final long handle;
        private final String title;
        private final String message;
        private final String[] captions;
        private final int cancel;
        private final int style;
        private volatile String text = "";
        private volatile boolean removed;
        private JDialog dialog; // event thread only

        Alert(long handle, String title, String message, String[] captions, int cancel, int style) {
            this.handle = handle;
            this.title = title != null ? title : "";
            this.message = message != null ? message : "";
            this.captions = captions.clone();
            this.cancel = cancel;
            this.style = style;
        }

        void show() {
            SwingUtilities.invokeLater(() -> {
                if (removed) return;
                if (dialog == null) dialog = build();
                dialog.setVisible(true);
            });
        }

        void hide() {
            SwingUtilities.invokeLater(() -> {
                if (dialog != null) dialog.setVisible(false);
            });
        }

        void remove() {
            removed = true;
            SwingUtilities.invokeLater(() -> {
                if (dialog != null) {
                    dialog.dispose();
                    dialog = null;
                }
            });
        }

        String text() {
            return style == 1 || style == 2 ? text : null;
        }

        /** Queues the press for the GL thread; a press after removal goes nowhere. */
        void press(int index) {
            if (removed) return;
            MainThreadQueue.post(() -> {
                if (!removed) wrAlertViewHelper.onButtonClicked(handle, index);
            });
        }

        private JDialog build() {
            final JDialog window = new JDialog((java.awt.Frame) null, title, false);
            window.setDefaultCloseOperation(WindowConstants.DO_NOTHING_ON_CLOSE);
            window.addWindowListener(new WindowAdapter() {
                @Override
                public void windowClosing(WindowEvent e) {
                    if (cancel >= 0 && cancel < captions.length && captions[cancel] != null) press(cancel);
                }
            });
            final JPanel body = new JPanel();
            body.setLayout(new BoxLayout(body, BoxLayout.Y_AXIS));
            body.setBorder(BorderFactory.createEmptyBorder(12, 16, 8, 16));
            for (String line : message.split("\n", -1)) body.add(new JLabel(line));
            if (style == 1 || style == 2) {
                final JTextComponent entry = style == 1 ? new JPasswordField(20) : new JTextField(20);
                entry.getDocument().addDocumentListener(new DocumentListener() {
                    @Override
                    public void insertUpdate(DocumentEvent e) {
                        text = entry.getText();
                    }

                    @Override
                    public void removeUpdate(DocumentEvent e) {
                        text = entry.getText();
                    }

                    @Override
                    public void changedUpdate(DocumentEvent e) {
                        text = entry.getText();
                    }
                });
                body.add(entry);
            }
            final JPanel buttons = new JPanel(new FlowLayout(FlowLayout.RIGHT));
            for (int i = 0; i < captions.length; i++) {
                if (captions[i] == null) continue;
                final int index = i;
                final JButton button = new JButton(captions[i]);
                button.addActionListener(e -> press(index));
                buttons.add(button);
            }
            window.getContentPane().add(body, BorderLayout.CENTER);
            window.getContentPane().add(buttons, BorderLayout.SOUTH);
            window.pack();
            window.setLocationRelativeTo(null);
            return window;
        }
    }
}
