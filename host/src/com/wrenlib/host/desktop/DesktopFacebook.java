package com.wrenlib.host.desktop;

import com.wrenlib.host.HostConfig;
import com.wrenlib.host.Json;
import com.wrenlib.host.MainThreadQueue;
import com.wrenlib.wrFacebook;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/**
 * wrFacebook on the desktop: a dialog shows the share item (name, caption, description, link,
 * picture) with Cancel and Share; Share reports success, Cancel or closing reports
 * "error_code_cancelled". Share data that is no JSON object is refused (false).
 */
final class DesktopFacebook implements wrFacebook.Service {
    static final String CANCELLED = "error_code_cancelled";
    private static final String[] FIELDS = {"name", "caption", "description", "link", "picture"};

    private final HostConfig config;

    DesktopFacebook(HostConfig config) {
        this.config = config;
    }

    @Override
    public boolean share(String shareData) {
        final Map<?, ?> item;
        try {
            if (!(Json.parse(shareData) instanceof Map<?, ?> map)) return false;
            item = map;
        } catch (IllegalArgumentException e) {
            return false;
        }
        final List<String> lines = new ArrayList<>();
        for (String field : FIELDS) {
            if (item.get(field) instanceof String value) lines.add(field + ": " + value);
        }
        Dialogs.open(config, "Share on Facebook", lines, List.of("Cancel", "Share"), index -> MainThreadQueue.post(() -> {
            if (index == 1) wrFacebook.native_onFacebookShareSucceeded();
            else wrFacebook.native_onFacebookShareFailed(CANCELLED);
        }));
        return true;
    }
}
