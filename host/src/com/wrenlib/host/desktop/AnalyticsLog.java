package com.wrenlib.host.desktop;

import com.wrenlib.host.HostConfig;
import com.wrenlib.host.HostTime;
import com.wrenlib.host.Json;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.util.LinkedHashMap;
import java.util.Map;

/**
 * The analytics stand-ins' file: "analytics.jsonl" in the writable directory, one JSON line per
 * call, {@code {"t": game seconds, "clock": seconds since the epoch, "service": ..., "call": ...}}
 * and the call's own members. Session keys and tokens are never written.
 */
final class AnalyticsLog {
    /** The file's name in the writable directory. */
    static final String FILE = "analytics.jsonl";

    private final Path file;

    AnalyticsLog(HostConfig config) {
        file = config.writable().resolve(FILE);
    }

    /** A line's members after "t", "clock", "service" and "call". */
    static Map<String, Object> members() {
        return new LinkedHashMap<>();
    }

    synchronized void append(String service, String call, Map<String, Object> members) {
        final Map<String, Object> line = new LinkedHashMap<>();
        line.put("t", HostTime.gameTime());
        line.put("clock", HostTime.now());
        line.put("service", service);
        line.put("call", call);
        line.putAll(members);
        try {
            Files.createDirectories(file.getParent());
            Files.write(file, (Json.write(line) + "\n").getBytes(StandardCharsets.UTF_8), StandardOpenOption.CREATE,
                        StandardOpenOption.APPEND, StandardOpenOption.WRITE);
        } catch (IOException e) {
            System.err.println("host: the analytics file could not be written: " + e.getMessage());
        }
    }

    /**
     * Event parameters as the file keeps them: the JSON object the text holds, an empty text as
     * no parameters (null), and text that is no JSON object as it stands.
     */
    static Object parameters(String text) {
        if (text == null || text.isEmpty()) return null;
        try {
            final Object value = Json.parse(text);
            return value instanceof Map ? value : text;
        } catch (IllegalArgumentException e) {
            return text;
        }
    }
}
