package com.wrenlib.host.desktop;

import com.kerrow.KrAppVersion;
import com.wrenlib.host.HostConfig;

/** KrAppVersion on the desktop: the project's version from the build. */
final class DesktopAppVersion implements KrAppVersion.Service {
    private final String version;

    DesktopAppVersion(HostConfig config) {
        version = config.version;
    }

    @Override
    public String appVersion() {
        return version;
    }
}
