package com.wrenlib.host.desktop;

import com.wrenlib.host.HostConfig;
import com.wrenlib.host.MainThreadQueue;
import com.wrenlib.wrKiipKit;

import java.util.List;

/**
 * wrKiipKit on the desktop. Every saved moment reports success; every third one (a fixed rule,
 * so runs repeat) earns a reward: the poptart and its notification are reported shown and a
 * dialog opens. Claiming reports the notification clicked and the modal shown; the modal's
 * dialog reports it dismissed, then the poptart. Closing the notification reports it and the
 * poptart dismissed. Every report reaches native code through the queue.
 */
final class DesktopKiip implements wrKiipKit.Service {
    /** Every this many saved moments earn a reward. */
    static final int REWARD_EVERY = 3;

    private final HostConfig config;
    private int moments;

    DesktopKiip(HostConfig config) {
        this.config = config;
    }

    @Override
    public void init(String appKey, String appSecret) {}

    @Override
    public void saveMoment(String momentId) {
        moment(momentId, null);
    }

    @Override
    public void saveMoment(String momentId, float value) {
        moment(momentId, value);
    }

    private void moment(String momentId, Float value) {
        final boolean reward;
        synchronized (this) {
            reward = ++moments % REWARD_EVERY == 0;
        }
        MainThreadQueue.post(wrKiipKit::native_onSaveMomentSucceeded);
        if (!reward) return;
        MainThreadQueue.post(wrKiipKit::native_onPoptartShow);
        MainThreadQueue.post(wrKiipKit::native_onNotificationShow);
        final String line = "A reward for \"" + momentId + "\"" + (value != null ? " (" + value + ")" : "");
        Dialogs.open(config, "Kiip", List.of(line), List.of("Close", "Claim"), index -> {
            if (index == 1) {
                MainThreadQueue.post(wrKiipKit::native_onNotificationClick);
                MainThreadQueue.post(wrKiipKit::native_onModalShow);
                Dialogs.open(config, "Kiip reward", List.of("Your reward stands here."), List.of("Done"), done -> {
                    MainThreadQueue.post(wrKiipKit::native_onModalDismiss);
                    MainThreadQueue.post(wrKiipKit::native_onPoptartDismiss);
                });
            } else {
                MainThreadQueue.post(wrKiipKit::native_onNotificationDismiss);
                MainThreadQueue.post(wrKiipKit::native_onPoptartDismiss);
            }
        });
    }
}
