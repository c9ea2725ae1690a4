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
        Backends.of(Service.class).init(unitId);
    }

    public static void showAd() {
        Backends.of(Service.class).showAd();
    }

    public static void hideAd() {
        Backends.of(Service.class).hideAd();
    }
}
