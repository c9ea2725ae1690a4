package com.wrenlib.host.desktop;

import com.wrenlib.host.HostConfig;
import com.wrenlib.wrNetworkStatus;

import java.net.NetworkInterface;
import java.net.SocketException;
import java.util.Enumeration;

/** wrNetworkStatus on the desktop: a non-loopback interface is up, unless the options force it. */
final class DesktopNetworkStatus implements wrNetworkStatus.Service {
    private final HostConfig.Network network;

    DesktopNetworkStatus(HostConfig config) {
        network = config.network;
    }

    @Override
    public boolean getInternetConnected() {
        switch (network) {
            case ONLINE:
                return true;
            case OFFLINE:
                return false;
            default:
                return anInterfaceIsUp();
        }
    }

    static boolean anInterfaceIsUp() {
        try {
            final Enumeration<NetworkInterface> all = NetworkInterface.getNetworkInterfaces();
            if (all == null) return false;
            while (all.hasMoreElements()) {
                final NetworkInterface i = all.nextElement();
                if (i.isUp() && !i.isLoopback()) return true;
            }
        } catch (SocketException e) {
            return false;
        }
        return false;
    }
}
