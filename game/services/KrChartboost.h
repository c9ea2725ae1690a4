#pragma once

#include "engine/base/Object.h"
#include "kit/services/wrChartboostDelegate.h"

namespace kerrow {

class KrChartboostDelegate;

// Keeps a Chartboost interstitial and the more-games page cached (polling once a second), shows
// them on request and tells its delegate when one has closed.
class KrChartboost : public engine::Object, public wrenlib::wrChartboostDelegate {
public:
    // The process-wide instance, created on first use.
    static KrChartboost* getInstance();
    // A further instance (autoreleased) that takes the Chartboost events over while it lives.
    static KrChartboost* create();
    // Unsets the delegate of every instance where it is this one.
    static void forgetDelegate(KrChartboostDelegate* delegate);
    ~KrChartboost() override;

    virtual KrChartboostDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(KrChartboostDelegate* delegate) { m_delegate = delegate; }
    bool shouldRequestInterstitialsInFirstSession() override { return true; }
    void didCacheInterstitial(const char* location) override;
    void didFailToLoadInterstitial(const char* location) override;
    void didCloseInterstitial(const char* location) override;
    void didClickInterstitial(const char* location) override;
    void didDismissInterstitial(const char* location) override;
    bool shouldDisplayLoadingViewForMoreApps() override { return true; }
    void didCacheMoreApps() override;
    void didFailToLoadMoreApps() override;
    void didDismissMoreApps() override;
    void didCloseMoreApps() override;
    void didClickMoreApps() override;

    void init(const char* appId, const char* appSignature);
    void startSession();
    bool getInterstitialEnabled() const { return true; }
    // Shows the cached interstitial; false when none is cached.
    bool showInterstitial();
    bool showMoreGames();
    void cacheInterstitial();
    void cacheMoreGames();
    void cacheData(float dt);
    void onInterstitialClosed(const char* location);
    void onMoreAppsClosed();

    bool isInterstitialRequested() const { return m_interstitialRequested; }
    bool isMoreAppsRequested() const { return m_moreAppsRequested; }
    bool isMoreAppsCached() const { return m_moreAppsCached; }

private:
    KrChartboost();

    KrChartboostDelegate* m_delegate = nullptr;
    bool m_interstitialRequested = false;
    bool m_moreAppsRequested = false;
    bool m_moreAppsCached = false;
};

} // namespace kerrow
