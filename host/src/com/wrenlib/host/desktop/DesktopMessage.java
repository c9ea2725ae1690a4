package com.wrenlib.host.desktop;

import com.kerrow.KrFacebook;
import com.wrenlib.host.HostConfig;

import java.util.List;

/** KrFacebook on the desktop: the message in a small window with OK (a line without a display). */
final class DesktopMessage implements KrFacebook.Service {
    private final HostConfig config;

    DesktopMessage(HostConfig config) {
        this.config = config;
    }

    @Override
    public void displayMessage(String message) {
        Dialogs.open(config, "Facebook", List.of(message != null ? message : ""), List.of("OK"), index -> {});
    }
}
