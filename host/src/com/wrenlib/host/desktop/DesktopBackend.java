package com.wrenlib.host.desktop;

import com.kerrow.KrAppVersion;
import com.kerrow.KrFacebook;
import com.kerrow.KrLocalization;
import com.wrenlib.host.Backend;
import com.wrenlib.host.HostConfig;
import com.wrenlib.host.HostTime;
import com.wrenlib.host.MapBackend;
import com.wrenlib.host.RegularExpressions;
import com.wrenlib.host.ScriptedAlerts;
import com.wrenlib.host.Services;
import com.wrenlib.wrActivity;
import com.wrenlib.wrAdMob;
import com.wrenlib.wrAlertViewHelper;
import com.wrenlib.wrAudioPlayer;
import com.wrenlib.wrChartboost;
import com.wrenlib.wrExtrasHelper;
import com.wrenlib.wrFacebook;
import com.wrenlib.wrFlurry;
import com.wrenlib.wrKiipKit;
import com.wrenlib.wrLeadBolt;
import com.wrenlib.wrLocalNotification;
import com.wrenlib.wrNetworkStatus;
import com.wrenlib.wrTestFlight;
import com.wrenlib.wrUIKit;
import com.wrenlib.wrUrl;

import java.util.ArrayList;
import java.util.List;

/**
 * The backend of the desktop host: one implementation per host class, each doing on the desktop
 * what the class does on a phone (see the classes of this package). Its reminders are checked at
 * every frame's {@link HostTime#set}.
 */
public final class DesktopBackend extends MapBackend {
    public DesktopBackend(HostConfig config) {
        final AnalyticsLog analytics = new AnalyticsLog(config);
        final Reminders reminders = new Reminders(config);
        put(wrActivity.Service.class, new DesktopActivity());
        put(wrAudioPlayer.Service.class, new DesktopAudioPlayer(config));
        put(wrNetworkStatus.Service.class, new DesktopNetworkStatus(config));
        put(wrUrl.Service.class, new LinkOpener(config));
        put(wrUIKit.Service.class, new DesktopUIKit());
        put(wrExtrasHelper.Service.class, new DesktopExtrasHelper(config));
        put(wrLocalNotification.Service.class, reminders);
        put(wrAlertViewHelper.Service.class, new DesktopAlertViewHelper(config));
        put(wrFacebook.Service.class, new DesktopFacebook(config));
        put(wrKiipKit.Service.class, new DesktopKiip(config));
        put(wrLeadBolt.Service.class, new DesktopLeadBolt(config));
        put(wrChartboost.Service.class, new DesktopChartboost(config));
        put(wrFlurry.Service.class, new DesktopFlurry(analytics));
        put(wrTestFlight.Service.class, new DesktopTestFlight(analytics));
        put(wrAdMob.Service.class, new DesktopAdMob(config));
        put(KrAppVersion.Service.class, new DesktopAppVersion(config));
        put(KrLocalization.Service.class, new DesktopLocalization(config));
        put(KrFacebook.Service.class, new DesktopMessage(config));
        HostTime.addTicker(reminders::tick);
    }

    /**
     * Waits, up to the time given, until the host's dialogs on show have been painted, so that a
     * picture of the display shows them (call off the event thread); false when the time ran out.
     */
    public static boolean awaitWindowsPainted(long timeoutMillis) {
        return AlertCard.awaitPainted(timeoutMillis);
    }

    /**
     * The scripted backend of the launcher, under its set answers and journal: as the desktop
     * for what needs no window (exit, version, language, audio player, network status, the
     * templates listing, the text check, the ads' cache and reports without windows), fresh
     * handles for alerts (see {@link ScriptedAlerts}); nothing else, so the rest answer neutral
     * values.
     */
    public static Backend windowless(HostConfig options) {
        final HostConfig quiet = options.copy();
        quiet.windows = false;
        quiet.notices = null;
        return new MapBackend()
            .put(wrActivity.Service.class, new DesktopActivity())
            .put(wrAudioPlayer.Service.class, new DesktopAudioPlayer(quiet))
            .put(wrNetworkStatus.Service.class, new DesktopNetworkStatus(quiet))
            .put(wrUIKit.Service.class, new DesktopUIKit())
            .put(wrExtrasHelper.Service.class, textCheckOnly())
            .put(wrAlertViewHelper.Service.class, new ScriptedAlerts())
            .put(wrLeadBolt.Service.class, new DesktopLeadBolt(quiet))
            .put(wrChartboost.Service.class, new DesktopChartboost(quiet))
            .put(KrAppVersion.Service.class, new DesktopAppVersion(quiet))
            .put(KrLocalization.Service.class, new DesktopLocalization(quiet));
    }

    /** The text check as the desktop does it, and nothing else of wrExtrasHelper. */
    public static wrExtrasHelper.Service textCheckOnly() {
        return new wrExtrasHelper.Service() {
            @Override
            public boolean validateWithRegularExpression(String text, String pattern) {
                return RegularExpressions.matchesWhole(text, pattern);
            }

            @Override
            public Object createActivityIndicator() {
                return null;
            }

            @Override
            public void removeActivityIndicator(Object indicator) {}

            @Override
            public void setActivityIndicatorVisibility(Object indicator, boolean visible) {}

            @Override
            public void setActivityIndicatorText(Object indicator, String text) {}
        };
    }

    /** The kit's and game's services this backend lacks (none, when it is complete). */
    public List<String> missingServices() {
        final List<String> missing = new ArrayList<>();
        for (Class<?> service : Services.all()) {
            if (service(service) == null) missing.add(Services.className(service));
        }
        return missing;
    }
}
