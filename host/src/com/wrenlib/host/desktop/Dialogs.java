package com.wrenlib.host.desktop;

import com.wrenlib.host.AlertRegistry;
import com.wrenlib.host.HostConfig;

import java.awt.AWTError;
import java.awt.BorderLayout;
import java.awt.Color;
import java.awt.Component;
import java.awt.Dimension;
import java.awt.FlowLayout;
import java.awt.Font;
import java.awt.HeadlessException;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import javax.swing.BorderFactory;
import javax.swing.Box;
import javax.swing.BoxLayout;
import javax.swing.JButton;
import javax.swing.JDialog;
import javax.swing.JLabel;
import javax.swing.JPanel;
import javax.swing.SwingConstants;
import javax.swing.SwingUtilities;
import javax.swing.WindowConstants;

/**
 * The stand-ins' small windows: a title, lines of text and a row of buttons. The choice (the
 * button's index, or {@link #CLOSED} when the window was closed) is reported once, on the event
 * thread, and closes the window. Without a display no window opens: a line is written instead
 * and the dialog reports {@link #CLOSED} at once, on the calling thread.
 */
final class Dialogs {
    /** The choice of a dialog closed without a button (or that could not open). */
    static final int CLOSED = -1;

    /** How a dialog looks. */
    enum Look {
        /** A title and lines of text. */
        MESSAGE,
        /** The same below a large coloured block, as a full-screen ad stands in a phone's screen. */
        AD
    }

    /** Told the choice. */
    @FunctionalInterface
    interface Choice {
        void chosen(int index);
    }

    private Dialogs() {}

    /** One dialog; a press (scripted or by the user) decides it once. */
    static final class Dialog implements AlertRegistry.Pressable {
        private final List<String> buttons;
        private final Choice choice;
        private final AtomicBoolean decided = new AtomicBoolean();
        private JDialog window; // event thread only

        private Dialog(List<String> buttons, Choice choice) {
            this.buttons = List.copyOf(buttons);
            this.choice = choice;
        }

        @Override
        public void press(int index) {
            if (index != CLOSED && (index < 0 || index >= buttons.size())) return;
            decide(index);
        }

        /** Closes the window without a choice being reported. */
        void close() {
            decided.set(true);
            AlertRegistry.gone(this);
            SwingUtilities.invokeLater(this::dispose);
        }

        boolean isDecided() {
            return decided.get();
        }

        private void decide(int index) {
            if (!decided.compareAndSet(false, true)) return;
            AlertRegistry.gone(this);
            SwingUtilities.invokeLater(this::dispose);
            choice.chosen(index);
        }

        private void dispose() {
            if (window != null) {
                window.dispose();
                window = null;
            }
        }
    }

    /**
     * Opens a dialog (or writes its line, without a display) and reports the choice. It becomes
     * the dialog shown last, which a scripted press reaches.
     */
    static Dialog open(HostConfig config, String title, List<String> lines, List<String> buttons, Choice choice) {
        return open(config, title, lines, buttons, choice, true, Look.MESSAGE);
    }

    /**
     * The same with a look, and for a window that no scripted press may reach (a reminder) when
     * pressable is false.
     */
    static Dialog open(HostConfig config, String title, List<String> lines, List<String> buttons, Choice choice,
                       boolean pressable, Look look) {
        final Dialog dialog = new Dialog(buttons, choice);
        if (!config.windows) {
            config.notice(describe(title, lines) + " [no display: closed]");
            dialog.decide(CLOSED);
            return dialog;
        }
        if (pressable) AlertRegistry.shown(dialog);
        SwingUtilities.invokeLater(() -> {
            if (dialog.isDecided()) return;
            try {
                dialog.window = build(dialog, title, lines, look);
                dialog.window.setVisible(true);
            } catch (HeadlessException | AWTError e) {
                config.notice(describe(title, lines) + " [cannot open: closed]");
                dialog.decide(CLOSED);
            }
        });
        return dialog;
    }

    /** The line of a dialog: its title and its lines. */
    static String describe(String title, List<String> lines) {
        return title + ": " + String.join(" | ", lines);
    }

    private static JDialog build(Dialog dialog, String title, List<String> lines, Look look) {
        final JDialog window = new JDialog((java.awt.Frame) null, title, false);
        window.setDefaultCloseOperation(WindowConstants.DO_NOTHING_ON_CLOSE);
        window.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                dialog.decide(CLOSED);
            }
        });
        final JPanel body = new JPanel();
        body.setLayout(new BoxLayout(body, BoxLayout.Y_AXIS));
        body.setBorder(BorderFactory.createEmptyBorder(12, 16, 8, 16));
        if (look == Look.AD) {
            final JLabel block = new JLabel("Advertisement", SwingConstants.CENTER);
            block.setOpaque(true);
            block.setBackground(new Color(0xffd54f));
            block.setFont(block.getFont().deriveFont(Font.BOLD, 24f));
            block.setPreferredSize(new Dimension(320, 400));
            block.setMaximumSize(new Dimension(320, 400));
            block.setAlignmentX(Component.LEFT_ALIGNMENT);
            body.add(block);
            body.add(Box.createVerticalStrut(8));
        }
        // The title inside the window too: without a window manager there is no title bar.
        final JLabel heading = new JLabel(title);
        heading.setFont(heading.getFont().deriveFont(Font.BOLD));
        body.add(heading);
        body.add(Box.createVerticalStrut(4));
        for (String line : lines) body.add(new JLabel(line));
        final JPanel row = new JPanel(new FlowLayout(FlowLayout.RIGHT));
        for (int i = 0; i < dialog.buttons.size(); i++) {
            final int index = i;
            final JButton button = new JButton(dialog.buttons.get(i));
            button.addActionListener(e -> dialog.decide(index));
            row.add(button);
        }
        window.getContentPane().add(body, BorderLayout.CENTER);
        window.getContentPane().add(row, BorderLayout.SOUTH);
        window.pack();
        window.setLocationRelativeTo(null);
        return window;
    }
}
