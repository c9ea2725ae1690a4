package com.wrenlib.host.desktop;

import com.kerrow.KrLocalization;
import com.wrenlib.host.HostConfig;

import java.util.Locale;

/** KrLocalization on the desktop: the configured language, else the user's locale's. */
final class DesktopLocalization implements KrLocalization.Service {
    private final String language;

    DesktopLocalization(HostConfig config) {
        language = config.language;
    }

    @Override
    public String getCurrentLanguage() {
        if (language != null && !language.isEmpty()) return language;
        final String user = Locale.getDefault().getLanguage();
        return user == null || user.isEmpty() ? null : user;
    }
}
