package com.wrenlib.host.desktop;

import com.wrenlib.host.GameWindow;
import com.wrenlib.host.HostConfig;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Component;
import java.awt.Font;
import java.awt.FontFormatException;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.GraphicsDevice;
import java.awt.GraphicsEnvironment;
import java.awt.Rectangle;
import java.awt.RenderingHints;
import java.awt.Toolkit;
import java.awt.Window;
import java.awt.event.ActionEvent;
import java.awt.event.KeyEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.geom.RoundRectangle2D;
import java.io.IOException;
import java.lang.reflect.InvocationTargetException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import javax.swing.AbstractAction;
import javax.swing.BorderFactory;
import javax.swing.JButton;
import javax.swing.JComponent;
import javax.swing.JDialog;
import javax.swing.KeyStroke;
import javax.swing.SwingUtilities;
import javax.swing.WindowConstants;
import javax.swing.text.JTextComponent;

/**
 * The look of every host window that stands for a phone's dialog: an undecorated window shaped as
 * a rounded card in the game's colours, holding its own title (bold), the message and a row of
 * buttons (stacked when they do not fit side by side), in the game's fonts, sized for the game's
 * frame and centred over the game's window ({@link GameWindow}); it follows the window when that
 * moves. No window manager is needed: nothing is drawn in a frame that one would provide.
 *
 * <p>Keys: Enter presses the focused button (the last one, the affirmative, at first); Escape
 * does what the card's escape action says; Tab and the arrow keys move between the buttons. A
 * focus ring shows only once a key has been pressed, so that pictures of a card do not depend on
 * when the focus arrived.
 *
 * <p>Event thread only, except {@link #awaitPainted}.
 */
final class AlertCard {
    /** What the card's controls do. */
    interface Actions {
        /** The button of the index (among the captions given) was pressed. */
        void button(int index);

        /** Escape was pressed. */
        void escape();
    }

    // The game's colours: the menu's dark brown text, its yellow and green buttons, the best
    // result's warm card with its yellow edge.
    static final Color TEXT = new Color(0x3b2b2b);
    static final Color CARD = new Color(0xfffaf0);
    static final Color EDGE = new Color(0xf0c75e);
    static final Color BUTTON = new Color(0xffd45c);
    static final Color BUTTON_EDGE = new Color(0xd99a2b);
    static final Color AFFIRM = new Color(0xa6dc8f);
    static final Color AFFIRM_EDGE = new Color(0x4f9d4c);
    static final Color AD_BLOCK = new Color(0xffd24d);

    /** The frame a phone's dialog is designed for, in its units (dp): cards scale with the game's frame. */
    private static final double DESIGN_WIDTH = 360.0;
    private static final double DESIGN_HEIGHT = 640.0;

    private static final Set<AlertCard> onShow = ConcurrentHashMap.newKeySet();
    private static final Map<Path, Font[]> fontCache = new HashMap<>();

    private final JDialog window;
    private final Face face;
    private final GameWindow.Listener follow;
    private volatile boolean painted;

    /**
     * A card, not yet shown. Captions may hold nulls (no button at that index). The entry, when
     * given, sits below the message. With adBlock a large coloured block stands above the title,
     * as a full-screen ad fills a phone's screen.
     */
    AlertCard(HostConfig config, String title, String message, String[] captions, JTextComponent entry, boolean adBlock,
              Actions actions) {
        window = new JDialog((java.awt.Frame) null, title, false);
        window.setUndecorated(true);
        window.setDefaultCloseOperation(WindowConstants.DO_NOTHING_ON_CLOSE);
        window.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                actions.escape();
            }
        });
        face = new Face(fonts(config), title, message, captions, entry, adBlock, actions);
        window.setContentPane(face);
        follow = () -> SwingUtilities.invokeLater(this::fit);
        fit();
    }

    /** Shows the card over the game's window and keeps it there. */
    void show() {
        if (onShow.add(this)) GameWindow.addListener(follow);
        fit();
        window.setVisible(true);
        window.toFront();
        face.focusFirst();
    }

    /** Hides the card; it can be shown again. */
    void hide() {
        onShow.remove(this);
        GameWindow.removeListener(follow);
        window.setVisible(false);
    }

    /** Hides the card for good. */
    void dispose() {
        hide();
        window.dispose();
    }

    /** The window (tests read its bounds). */
    Window window() {
        return window;
    }

    /**
     * Waits, up to the time given, until every card on show has been painted and the display has
     * been given the pixels: a picture of the display taken then shows the cards. Call from any
     * thread but the event thread. False when the time ran out.
     */
    static boolean awaitPainted(long timeoutMillis) {
        if (SwingUtilities.isEventDispatchThread()) return false;
        final long end = System.nanoTime() + timeoutMillis * 1_000_000L;
        while (true) {
            // Everything queued so far (cards being built and shown) runs first.
            final boolean[] done = {true};
            if (!onEventThread(() -> {
                for (AlertCard card : onShow) {
                    if (card.window.isShowing() && !card.painted) done[0] = false;
                }
            })) {
                return false;
            }
            if (done[0]) {
                Toolkit.getDefaultToolkit().sync();
                return true;
            }
            if (System.nanoTime() > end) return false;
            try {
                Thread.sleep(5);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return false;
            }
        }
    }

    private static boolean onEventThread(Runnable r) {
        try {
            SwingUtilities.invokeAndWait(r);
            return true;
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return false;
        } catch (InvocationTargetException e) {
            return false;
        }
    }

    /** Lays the card out for the game's frame and centres it over the game's window (or the display). */
    private void fit() {
        final GameWindow.Place place = GameWindow.place();
        final Rectangle display = displayBounds();
        final Rectangle over = place != null ? place.bounds() : display;
        // Display pixels per design unit: the frame's share of a phone's 360 x 640 units, in the
        // window's scale.
        final double frameWidth = place != null ? place.frameWidth() : over.width;
        final double frameHeight = place != null ? place.frameHeight() : over.height;
        final double scale = place != null ? place.scale() : 1.0;
        final double unit = Math.max(0.5, Math.min(frameWidth / DESIGN_WIDTH, frameHeight / DESIGN_HEIGHT) * scale);
        final int width = (int) Math.round(Math.min(over.width - 2 * 16 * unit, 300 * unit));
        final int height = face.layOut(unit, Math.max(1, width));
        window.setSize(width, height);
        int x = over.x + (over.width - width) / 2;
        int y = over.y + (over.height - height) / 2;
        // Never off the display.
        x = Math.max(display.x, Math.min(x, display.x + display.width - width));
        y = Math.max(display.y, Math.min(y, display.y + display.height - height));
        window.setLocation(x, y);
        final GraphicsDevice device = window.getGraphicsConfiguration().getDevice();
        if (device.isWindowTranslucencySupported(GraphicsDevice.WindowTranslucency.PERPIXEL_TRANSPARENT)) {
            window.setShape(new RoundRectangle2D.Double(0, 0, width, height, face.radius * 2, face.radius * 2));
        }
        painted = false;
        face.repaint();
        if (window.isVisible()) window.toFront();
    }

    private static Rectangle displayBounds() {
        try {
            return GraphicsEnvironment.getLocalGraphicsEnvironment().getDefaultScreenDevice().getDefaultConfiguration().getBounds();
        } catch (RuntimeException e) {
            return new Rectangle(0, 0, 720, 1280);
        }
    }

    /**
     * The game's fonts: {regular, bold} from the application package's fonts folder (DejaVu Sans),
     * the logical sans-serif fonts where a file is missing or unreadable.
     */
    static synchronized Font[] fonts(HostConfig config) {
        final Path dir = config.packageDir != null ? config.packageDir.resolve("fonts").toAbsolutePath() : null;
        final Path key = dir != null ? dir : Path.of("");
        return fontCache.computeIfAbsent(key, k -> new Font[] {
            load(dir, "DejaVuSans.ttf", Font.PLAIN), load(dir, "DejaVuSans-Bold.ttf", Font.BOLD)});
    }

    private static Font load(Path dir, String name, int style) {
        if (dir != null && Files.isRegularFile(dir.resolve(name))) {
            try {
                return Font.createFont(Font.TRUETYPE_FONT, dir.resolve(name).toFile());
            } catch (FontFormatException | IOException e) {
                System.err.println("host: the font " + dir.resolve(name) + " cannot be read: " + e.getMessage());
            }
        }
        return new Font(Font.SANS_SERIF, style, 12);
    }

    /** Breaks the text into lines no wider than the width (words that do not fit are split). */
    static List<String> wrap(String text, FontMetrics metrics, int width) {
        final List<String> lines = new ArrayList<>();
        for (String paragraph : text.split("\n", -1)) {
            final StringBuilder line = new StringBuilder();
            for (String word : paragraph.trim().split("\\s+")) {
                if (word.isEmpty()) continue;
                final String tried = line.length() == 0 ? word : line + " " + word;
                if (metrics.stringWidth(tried) <= width) {
                    line.setLength(0);
                    line.append(tried);
                    continue;
                }
                if (line.length() > 0) lines.add(line.toString());
                line.setLength(0);
                String rest = word;
                while (metrics.stringWidth(rest) > width && rest.length() > 1) {
                    int cut = rest.length() - 1;
                    while (cut > 1 && metrics.stringWidth(rest.substring(0, cut)) > width) cut--;
                    lines.add(rest.substring(0, cut));
                    rest = rest.substring(cut);
                }
                line.append(rest);
            }
            lines.add(line.toString());
        }
        return lines;
    }

    /** The card's content: it paints the card, the texts and the buttons itself. */
    private final class Face extends JComponent {
        private static final long serialVersionUID = 1L;
        private final Font regular;
        private final Font bold;
        private final String title;
        private final String message;
        private final JTextComponent entry;
        private final boolean adBlock;
        private final List<CardButton> buttons = new ArrayList<>();
        private boolean keyboardUsed;
        // Set by layOut (display pixels).
        private int radius;
        private int edge;
        private Rectangle block = new Rectangle();
        private Font titleFont;
        private Font messageFont;
        private List<String> titleLines = List.of();
        private List<String> messageLines = List.of();
        private int titleTop;
        private int messageTop;

        Face(Font[] fonts, String title, String message, String[] captions, JTextComponent entry, boolean adBlock,
             Actions actions) {
            this.regular = fonts[0];
            this.bold = fonts[1];
            this.title = title != null ? title : "";
            this.message = message != null ? message : "";
            this.entry = entry;
            this.adBlock = adBlock;
            setLayout(null);
            setOpaque(true);
            int last = -1;
            for (int i = 0; i < captions.length; i++) {
                if (captions[i] != null) last = i;
            }
            for (int i = 0; i < captions.length; i++) {
                if (captions[i] == null) continue;
                final int index = i;
                final CardButton button = new CardButton(captions[i], i == last);
                button.addActionListener(e -> actions.button(index));
                buttons.add(button);
                add(button);
            }
            if (entry != null) {
                entry.setForeground(TEXT);
                entry.setBackground(Color.WHITE);
                add(entry);
            }
            bind("ENTER", "press", () -> {
                final Component owner = window.getFocusOwner();
                if (owner instanceof CardButton b) {
                    b.doClick(0);
                } else if (!buttons.isEmpty()) {
                    buttons.get(buttons.size() - 1).doClick(0);
                }
            });
            bind("ESCAPE", "escape", actions::escape);
            bind("LEFT", "previous", () -> move(-1));
            bind("UP", "previous", () -> move(-1));
            bind("RIGHT", "next", () -> move(1));
            bind("DOWN", "next", () -> move(1));
            // Any key makes the focus visible from now on.
            window.addKeyListener(new java.awt.event.KeyAdapter() {
                @Override
                public void keyPressed(KeyEvent e) {
                    showFocus();
                }
            });
            for (CardButton b : buttons) {
                b.addKeyListener(new java.awt.event.KeyAdapter() {
                    @Override
                    public void keyPressed(KeyEvent e) {
                        showFocus();
                    }
                });
            }
        }

        private void bind(String key, String name, Runnable action) {
            getInputMap(WHEN_IN_FOCUSED_WINDOW).put(KeyStroke.getKeyStroke(key), name);
            getActionMap().put(name, new AbstractAction() {
                @Override
                public void actionPerformed(ActionEvent e) {
                    showFocus();
                    action.run();
                }
            });
        }

        private void showFocus() {
            if (keyboardUsed) return;
            keyboardUsed = true;
            repaint();
        }

        private void move(int step) {
            if (buttons.isEmpty()) return;
            int at = buttons.indexOf(window.getFocusOwner());
            at = at < 0 ? buttons.size() - 1 : Math.floorMod(at + step, buttons.size());
            buttons.get(at).requestFocusInWindow();
            repaint();
        }

        void focusFirst() {
            if (entry != null) {
                entry.requestFocusInWindow();
            } else if (!buttons.isEmpty()) {
                buttons.get(buttons.size() - 1).requestFocusInWindow();
            }
        }

        /** Places everything for the unit (display pixels per design unit) and width; answers the height. */
        int layOut(double unit, int width) {
            radius = (int) Math.round(20 * unit);
            edge = Math.max(2, (int) Math.round(3 * unit));
            final int pad = (int) Math.round(22 * unit);
            final int inner = Math.max(1, width - 2 * pad);
            titleFont = bold.deriveFont((float) (20 * unit));
            messageFont = regular.deriveFont((float) (16 * unit));
            final Font buttonFont = bold.deriveFont((float) (15 * unit));
            int y = pad;
            if (adBlock) {
                block = new Rectangle(pad, y, inner, (int) Math.round(inner * 1.1));
                y += block.height + (int) Math.round(14 * unit);
            }
            titleLines = title.isEmpty() ? List.of() : wrap(title, getFontMetrics(titleFont), inner);
            titleTop = y;
            y += titleLines.size() * getFontMetrics(titleFont).getHeight();
            if (!titleLines.isEmpty()) y += (int) Math.round(8 * unit);
            messageLines = message.isEmpty() ? List.of() : wrap(message, getFontMetrics(messageFont), inner);
            messageTop = y;
            y += messageLines.size() * lineHeight(getFontMetrics(messageFont));
            if (entry != null) {
                y += (int) Math.round(12 * unit);
                final int h = (int) Math.round(40 * unit);
                entry.setFont(messageFont);
                entry.setBorder(BorderFactory.createCompoundBorder(
                    BorderFactory.createLineBorder(BUTTON_EDGE, Math.max(1, (int) Math.round(unit))),
                    BorderFactory.createEmptyBorder(0, (int) Math.round(8 * unit), 0, (int) Math.round(8 * unit))));
                entry.setBounds(pad, y, inner, h);
                y += h;
            }
            if (!buttons.isEmpty()) {
                y += (int) Math.round(18 * unit);
                final int h = (int) Math.round(48 * unit);
                final int gap = (int) Math.round(8 * unit);
                final FontMetrics fm = getFontMetrics(buttonFont);
                int widest = 0;
                for (CardButton b : buttons) widest = Math.max(widest, fm.stringWidth(b.caption));
                final int n = buttons.size();
                final int each = (inner - (n - 1) * gap) / n;
                final boolean row = widest + 2 * (int) Math.round(14 * unit) <= each;
                for (int i = 0; i < n; i++) {
                    final CardButton b = buttons.get(i);
                    b.setFont(buttonFont);
                    b.edge = edge;
                    if (row) {
                        b.setBounds(pad + i * (each + gap), y, each, h);
                    } else {
                        b.setBounds(pad, y + i * (h + gap), inner, h);
                    }
                }
                y += row ? h : n * h + (n - 1) * gap;
            }
            return y + pad;
        }

        private int lineHeight(FontMetrics fm) {
            return (int) Math.round(fm.getHeight() * 1.1);
        }

        @Override
        protected void paintComponent(Graphics g) {
            final Graphics2D g2 = (Graphics2D) g.create();
            smooth(g2);
            final int w = getWidth();
            final int h = getHeight();
            // The game's background shows nowhere: the window is shaped to the card where it can
            // be; elsewhere the corners take the edge's colour.
            g2.setColor(EDGE);
            g2.fillRect(0, 0, w, h);
            g2.setColor(CARD);
            g2.fillRoundRect(edge, edge, w - 2 * edge, h - 2 * edge, 2 * (radius - edge), 2 * (radius - edge));
            if (adBlock) {
                g2.setColor(AD_BLOCK);
                g2.fillRoundRect(block.x, block.y, block.width, block.height, radius, radius);
                g2.setColor(TEXT);
                g2.setFont(titleFont);
                centred(g2, "Advertisement", block.y + block.height / 2 + g2.getFontMetrics().getAscent() / 2, w);
            }
            g2.setColor(TEXT);
            g2.setFont(titleFont);
            FontMetrics fm = g2.getFontMetrics();
            int y = titleTop + fm.getAscent();
            for (String line : titleLines) {
                centred(g2, line, y, w);
                y += fm.getHeight();
            }
            g2.setFont(messageFont);
            fm = g2.getFontMetrics();
            y = messageTop + fm.getAscent();
            for (String line : messageLines) {
                centred(g2, line, y, w);
                y += lineHeight(fm);
            }
            g2.dispose();
        }

        @Override
        protected void paintChildren(Graphics g) {
            super.paintChildren(g);
            painted = true;
        }

        private void centred(Graphics2D g, String text, int baseline, int width) {
            g.drawString(text, (width - g.getFontMetrics().stringWidth(text)) / 2, baseline);
        }

        /** A pill-shaped button in the menu's style; the affirmative one is green, the others yellow. */
        private final class CardButton extends JButton {
            private static final long serialVersionUID = 1L;
            final String caption;
            final boolean affirmative;
            int edge = 2;

            CardButton(String caption, boolean affirmative) {
                super(caption);
                this.caption = caption;
                this.affirmative = affirmative;
                setContentAreaFilled(false);
                setBorderPainted(false);
                setFocusPainted(false);
                setOpaque(false);
                setRolloverEnabled(false);
            }

            @Override
            protected void paintComponent(Graphics g) {
                final Graphics2D g2 = (Graphics2D) g.create();
                smooth(g2);
                final int w = getWidth();
                final int h = getHeight();
                final boolean down = getModel().isArmed() && getModel().isPressed();
                g2.setColor(affirmative ? AFFIRM_EDGE : BUTTON_EDGE);
                g2.fillRoundRect(0, 0, w, h, h, h);
                final Color fill = affirmative ? AFFIRM : BUTTON;
                g2.setColor(down ? fill.darker() : fill);
                g2.fillRoundRect(edge, edge, w - 2 * edge, h - 2 * edge, h - 2 * edge, h - 2 * edge);
                if (keyboardUsed && isFocusOwner()) {
                    g2.setColor(TEXT);
                    g2.setStroke(new BasicStroke(Math.max(2, edge / 2f)));
                    final int in = 2 * edge;
                    g2.drawRoundRect(in, in, w - 2 * in, h - 2 * in, h - 2 * in, h - 2 * in);
                }
                g2.setColor(TEXT);
                g2.setFont(getFont());
                final FontMetrics fm = g2.getFontMetrics();
                g2.drawString(caption, (w - fm.stringWidth(caption)) / 2, (h - fm.getHeight()) / 2 + fm.getAscent());
                g2.dispose();
            }

            @Override
            public java.awt.Dimension getPreferredSize() {
                return getSize();
            }
        }
    }

    private static void smooth(Graphics2D g) {
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_RENDERING, RenderingHints.VALUE_RENDER_QUALITY);
    }
}
