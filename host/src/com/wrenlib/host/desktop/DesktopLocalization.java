package com.wrenlib.host.desktop;

import java.util.Locale;

/** KrLocalization on the desktop: the language of the user's default locale. */
final class DesktopLocalization implements DesktopBackend.Service {
    @Override
    public Object call(String method, Object[] args) {
        switch (method) {
            case "getCurrentLanguage":
                return getCurrentLanguage();
            default:
                throw new UnsupportedOperationException("KrLocalization." + method);
        }
    }

    /** The default locale's language code; null when the locale names none. */
    static String getCurrentLanguage() {
        final String language = Locale.getDefault().getLanguage();
        return language == null || language.isEmpty() ? null : language;
    }
}
