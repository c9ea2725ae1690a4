package com.wrenlib;

import com.wrenlib.host.Backends;
import com.wrenlib.host.Setting;

/** The AdMob banner. */
public final class wrAdMob {
    private wrAdMob() {}

    /** What the static methods do, per backend. */
    public interface Service {
        void init(@Setting("KrAdMobUnitId") String unitId);

        void showAd();

        void hideAd();
    }

    public static void init(String unitId) {
        final Service s = Backends.find(Service.class);
        if (s != null) s.init(unitId);
    }

    public static void showAd() {
        final Service s = Backends.find(Service.class);
        if (s != null) s.showAd();
    }

    public static void hideAd() {
        final Service s = Backends.find(Service.class);
        if (s != null) s.hideAd();
    }
}
