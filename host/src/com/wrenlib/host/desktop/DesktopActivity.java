package com.wrenlib.host.desktop;

import com.wrenlib.host.Host;
import com.wrenlib.wrActivity;

/** wrActivity on the desktop: exit asks the launcher's loop to end (never System.exit). */
final class DesktopActivity implements wrActivity.Service {
    @Override
    public void exit() {
        Host.requestExit();
    }
}
