package com.wrenlib.host.desktop;

import com.wrenlib.host.JsonText;
import com.wrenlib.wrUIKit;

import java.io.File;
import java.util.Arrays;

/** wrUIKit on the desktop. */
final class DesktopUIKit implements wrUIKit.Service {
    /**
     * {"files": [...]} with the path of every regular file directly in the directory (the
     * directory's path, "/", the file's name), sorted by name; null when it cannot be listed.
     */
    @Override
    public String getPathsForAllTemplates(String path) {
        if (path == null || path.isEmpty()) return null;
        final File directory = new File(path);
        final File[] entries = directory.listFiles();
        if (entries == null) return null;
        Arrays.sort(entries, (a, b) -> a.getName().compareTo(b.getName()));
        final String prefix = path.endsWith("/") ? path : path + "/";
        final StringBuilder json = new StringBuilder("{\"files\":[");
        boolean first = true;
        for (File entry : entries) {
            if (!entry.isFile()) continue;
            if (!first) json.append(',');
            first = false;
            JsonText.appendQuoted(json, prefix + entry.getName());
        }
        return json.append("]}").toString();
    }
}
