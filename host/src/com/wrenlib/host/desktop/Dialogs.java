package com.wrenlib.host.desktop;

import com.wrenlib.host.AlertRegistry;
import com.wrenlib.host.HostConfig;

import java.awt.AWTError;
import java.awt.HeadlessException;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import javax.swing.SwingUtilities;

/**
 * The stand-ins' small windows, as cards in the game's look ({@link AlertCard}): a title, lines of
 * text and a row of buttons; Escape closes one. The choice (the button's index, or
 * {@link #CLOSED} when the window was closed) is reported once, on the event thread, and closes
 * the window. Without a display no window opens: a line is written instead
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
        private AlertCard window; // event thread only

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
                dialog.window = build(config, dialog, title, lines, look);
                dialog.window.show();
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

    private static AlertCard build(HostConfig config, Dialog dialog, String title, List<String> lines, Look look) {
        return new AlertCard(config, title, String.join("\n", lines), dialog.buttons.toArray(new String[0]), null,
                             look == Look.AD, new AlertCard.Actions() {
                                 @Override
                                 public void button(int index) {
                                     dialog.decide(index);
                                 }

                                 @Override
                                 public void escape() {
                                     dialog.decide(CLOSED);
                                 }
                             });
    }
}
