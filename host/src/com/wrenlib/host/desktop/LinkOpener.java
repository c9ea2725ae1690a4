package com.wrenlib.host.desktop;

import com.wrenlib.host.HostConfig;
import com.wrenlib.wrUrl;

import java.io.IOException;
import java.net.URI;
import java.net.URISyntaxException;
import java.util.List;
import java.util.Locale;
import java.util.Set;

/**
 * wrUrl on the desktop: the link is handed to the desktop's opener (xdg-open) as one argument of
 * an argument vector, never through a shell. Only links of the store link's own scheme (from the
 * build: "market" for a market:// link) and http/https links with a host are opened; anything
 * else (file:, javascript:, a relative or malformed link, control characters) is refused with a
 * line.
 */
final class LinkOpener implements wrUrl.Service {
    static final String OPENER = "xdg-open";
    private static final Set<String> WEB = Set.of("http", "https");
    /** Schemes that open local files or run code: never a store's, whatever the build says. */
    private static final Set<String> NEVER = Set.of("file", "javascript", "vbscript", "data", "jar", "about");

    private final HostConfig config;

    LinkOpener(HostConfig config) {
        this.config = config;
    }

    @Override
    public void openUrl(String url) {
        final List<String> argv = argv(url, config.storeScheme);
        if (argv == null) {
            config.notice("link refused: " + printable(url));
            return;
        }
        try {
            if (config.runner != null) {
                config.runner.run(argv);
            } else if (config.windows) {
                new ProcessBuilder(argv).inheritIO().start();
            } else {
                config.notice("link: " + url + " [no display to open it on]");
            }
        } catch (IOException e) {
            config.notice("link: " + url + " could not be opened: " + e.getMessage());
        }
    }

    /** The argument vector that opens the link; null when it is refused. */
    static List<String> argv(String url, String storeScheme) {
        if (url == null || url.isEmpty() || url.length() > 4096) return null;
        for (int i = 0; i < url.length(); i++) {
            final char c = url.charAt(i);
            if (c <= 0x20 || c == 0x7f) return null;
        }
        final URI uri;
        try {
            uri = new URI(url);
        } catch (URISyntaxException e) {
            return null;
        }
        if (uri.getScheme() == null) return null;
        final String scheme = uri.getScheme().toLowerCase(Locale.ROOT);
        if (WEB.contains(scheme)) {
            if (uri.getHost() == null || uri.getHost().isEmpty()) return null;
        } else if (storeScheme == null || NEVER.contains(scheme) || !scheme.equals(storeScheme.toLowerCase(Locale.ROOT))) {
            return null;
        }
        return List.of(OPENER, url);
    }

    private static String printable(String text) {
        if (text == null) return "null";
        final StringBuilder out = new StringBuilder();
        for (int i = 0; i < text.length() && i < 200; i++) {
            final char c = text.charAt(i);
            out.append(c < 0x20 || c == 0x7f ? '?' : c);
        }
        return out.toString();
    }
}
