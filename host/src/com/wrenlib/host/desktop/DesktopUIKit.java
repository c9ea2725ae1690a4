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
        final String[] names = directory.list();
        if (names == null) return null;
        Arrays.sort(names);
        final String prefix = path.endsWith("/") ? path : path + "/";
        final StringBuilder json = new StringBuilder("{\"files\":[");
        boolean first = true;
        for (String name : names) {
            if (!new File(directory, name).isFile()) continue;
            if (!first) json.append(',');
            first = false;
            JsonText.appendQuoted(json, prefix + name);
        }
        return json.append("]}").toString();
    }
}
