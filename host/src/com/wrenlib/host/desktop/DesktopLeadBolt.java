package com.wrenlib.host.desktop;

import com.wrenlib.host.HostConfig;
import com.wrenlib.host.HostTime;
import com.wrenlib.host.MainThreadQueue;
import com.wrenlib.wrLeadBolt;

import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * wrLeadBolt on the desktop: one overlay per handler id. Caching reports the section cached
 * after a short delay of game time (failed with no ads); showing a cached overlay reports it
 * loaded and opens a window whose close button reports closed and whose offer reports clicked;
 * showing one that is not cached reports failed. Reports name the overlay's section and reach
 * native code through the queue.
 */
final class DesktopLeadBolt implements wrLeadBolt.Service {
    private static final class Overlay {
        final String section;
        boolean requested;
        boolean cached;
        Dialogs.Dialog dialog;

        Overlay(String section) {
            this.section = section;
        }
    }

    private final HostConfig config;
    private final Map<Integer, Overlay> overlays = new HashMap<>();
    private int nextId = 1;

    DesktopLeadBolt(HostConfig config) {
        this.config = config;
    }

    @Override
    public void init() {}

    @Override
    public synchronized void clean() {
        for (Overlay o : overlays.values()) close(o);
        overlays.clear();
    }

    @Override
    public synchronized int createOverlay(String sectionId) {
        if (sectionId == null || sectionId.isEmpty()) return -1;
        final int id = nextId++;
        overlays.put(id, new Overlay(sectionId));
        return id;
    }

    @Override
    public synchronized boolean removeOverlay(int handlerId) {
        final Overlay o = overlays.remove(handlerId);
        if (o == null) return false;
        close(o);
        return true;
    }

    @Override
    public synchronized void cacheAd(int handlerId) {
        final Overlay o = overlays.get(handlerId);
        if (o == null || o.requested || o.cached) return;
        o.requested = true;
        HostTime.after(config.adCacheDelay, () -> {
            synchronized (this) {
                if (overlays.get(handlerId) != o) return;
                o.requested = false;
                o.cached = !config.noAds;
            }
            if (config.noAds) MainThreadQueue.post(() -> wrLeadBolt.native_onAdFailed(o.section));
            else MainThreadQueue.post(() -> wrLeadBolt.native_onAdCached(o.section));
        });
    }

    @Override
    public synchronized void showAd(int handlerId) {
        final Overlay o = overlays.get(handlerId);
        if (o == null) return;
        if (!o.cached) {
            MainThreadQueue.post(() -> wrLeadBolt.native_onAdFailed(o.section));
            return;
        }
        o.cached = false;
        MainThreadQueue.post(() -> wrLeadBolt.native_onAdLoaded(o.section));
        final Dialogs.Dialog dialog = Dialogs.open(config, "Ad", List.of("An overlay ad stands here."),
                                                   List.of("Close", "Open the offer"),
                                                   index -> MainThreadQueue.post(() -> {
                                                       if (index == 1) wrLeadBolt.native_onAdClicked(o.section);
                                                       else wrLeadBolt.native_onAdClosed(o.section);
                                                   }), true, Dialogs.Look.AD);
        if (!dialog.isDecided()) o.dialog = dialog;
    }

    @Override
    public synchronized void hideAd(int handlerId) {
        final Overlay o = overlays.get(handlerId);
        if (o != null) close(o);
    }

    @Override
    public void pauseAd(int handlerId) {}

    @Override
    public void resumeAd(int handlerId) {}

    private static void close(Overlay o) {
        if (o.dialog != null) {
            o.dialog.close();
            o.dialog = null;
        }
    }
}
