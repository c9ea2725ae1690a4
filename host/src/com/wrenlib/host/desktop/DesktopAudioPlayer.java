package com.wrenlib.host.desktop;

import com.wrenlib.host.HostConfig;
import com.wrenlib.wrAudioPlayer;

/** wrAudioPlayer on the desktop: no other player is taken to play, unless the options say so. */
final class DesktopAudioPlayer implements wrAudioPlayer.Service {
    private final boolean active;

    DesktopAudioPlayer(HostConfig config) {
        active = config.audioPlayerActive;
    }

    @Override
    public boolean isActive() {
        return active;
    }
}
