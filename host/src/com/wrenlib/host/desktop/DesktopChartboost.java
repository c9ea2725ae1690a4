package com.wrenlib.host.desktop;

import com.wrenlib.host.HostConfig;
import com.wrenlib.host.HostTime;
import com.wrenlib.host.MainThreadQueue;
import com.wrenlib.wrChartboost;

import java.util.List;

/**
 * wrChartboost on the desktop, like the SDK's test mode: a cache request asks native code
 * whether to request, and after a short delay of game time reports the interstitial cached (or,
 * with no ads, failed to load). Showing asks whether to display, then opens a window with a
 * close button and an offer; closing reports closed, the offer reports clicked. The more-apps
 * page works the same way. Every report reaches native code through the queue.
 */
final class DesktopChartboost implements wrChartboost.Service {
    private final HostConfig config;
    private String appId;
    private String appSignature;
    private int timeout;
    private boolean interstitialRequested;
    private boolean interstitialCached;
    private boolean moreAppsRequested;
    private boolean moreAppsCached;

    DesktopChartboost(HostConfig config) {
        this.config = config;
    }

    @Override
    public synchronized void init(String appId, String appSignature) {
        this.appId = appId;
        this.appSignature = appSignature;
    }

    @Override
    public void startSession() {}

    @Override
    public synchronized String getAppId() {
        return appId;
    }

    @Override
    public synchronized String getAppSignature() {
        return appSignature;
    }

    @Override
    public synchronized void setTimeout(int timeout) {
        this.timeout = timeout;
    }

    @Override
    public synchronized int getTimeout() {
        return timeout;
    }

    @Override
    public synchronized void cacheInterstitial(String location) {
        if (interstitialRequested || interstitialCached) return;
        interstitialRequested = true;
        MainThreadQueue.post(() -> {
            if (!wrChartboost.native_shouldRequestInterstitial(location)) {
                synchronized (this) {
                    interstitialRequested = false;
                }
                return;
            }
            HostTime.after(config.adCacheDelay, () -> interstitialLoaded(location));
        });
    }

    private void interstitialLoaded(String location) {
        synchronized (this) {
            interstitialRequested = false;
            interstitialCached = !config.noAds;
        }
        if (config.noAds) MainThreadQueue.post(() -> wrChartboost.native_didFailToLoadInterstitial(location));
        else MainThreadQueue.post(() -> wrChartboost.native_didCacheInterstitial(location));
    }

    @Override
    public synchronized boolean hasCachedInterstitial(String location) {
        return interstitialCached;
    }

    @Override
    public void showInterstitial(String location) {
        synchronized (this) {
            if (!interstitialCached) {
                MainThreadQueue.post(() -> wrChartboost.native_didFailToLoadInterstitial(location));
                return;
            }
            interstitialCached = false;
        }
        MainThreadQueue.post(() -> {
            if (!wrChartboost.native_shouldDisplayInterstitial(location)) return;
            Dialogs.open(config, "Interstitial", List.of("A full-screen ad stands here."), List.of("Close", "Open the offer"),
                         index -> MainThreadQueue.post(() -> {
                             if (index == 1) wrChartboost.native_didClickInterstitial(location);
                             else wrChartboost.native_didCloseInterstitial(location);
                         }), true, Dialogs.Look.AD);
        });
    }

    @Override
    public synchronized void cacheMoreApps() {
        if (moreAppsRequested || moreAppsCached) return;
        moreAppsRequested = true;
        HostTime.after(config.adCacheDelay, () -> {
            synchronized (this) {
                moreAppsRequested = false;
                moreAppsCached = !config.noAds;
            }
            if (config.noAds) MainThreadQueue.post(wrChartboost::native_didFailToLoadMoreApps);
            else MainThreadQueue.post(wrChartboost::native_didCacheMoreApps);
        });
    }

    @Override
    public void showMoreApps() {
        if (config.noAds) {
            MainThreadQueue.post(wrChartboost::native_didFailToLoadMoreApps);
            return;
        }
        MainThreadQueue.post(() -> {
            if (!wrChartboost.native_shouldDisplayMoreApps()) return;
            Dialogs.open(config, "More games", List.of("Other games of ours stand here."), List.of("Close", "Open a game"),
                         index -> MainThreadQueue.post(() -> {
                             if (index == 1) wrChartboost.native_didClickMoreApps();
                             else wrChartboost.native_didCloseMoreApps();
                         }), true, Dialogs.Look.AD);
        });
    }
}
