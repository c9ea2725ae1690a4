#pragma once

namespace wrenlib {

// Told of Chartboost interstitials (by location, which may be null) and of the more-apps page. A
// delegate that goes away while still set is unset by its own destruction.
class wrChartboostDelegate {
public:
    virtual bool shouldRequestInterstitial(const char* location) { return true; }
    virtual bool shouldDisplayInterstitial(const char* location) { return true; }
    virtual void didCacheInterstitial(const char* location) {}
    virtual void didFailToLoadInterstitial(const char* location) {}
    virtual void didDismissInterstitial(const char* location) {}
    virtual void didCloseInterstitial(const char* location) {}
    virtual void didClickInterstitial(const char* location) {}
    virtual bool shouldDisplayLoadingViewForMoreApps() { return false; }
    virtual bool shouldDisplayMoreApps() { return true; }
    virtual void didCacheMoreApps() {}
    virtual void didFailToLoadMoreApps() {}
    virtual void didDismissMoreApps() {}
    virtual void didCloseMoreApps() {}
    virtual void didClickMoreApps() {}
    virtual bool shouldRequestInterstitialsInFirstSession() { return true; }

protected:
    ~wrChartboostDelegate();
};

} // namespace wrenlib
