#pragma once

namespace kerrow {

// Told when an interstitial or the more-games page has closed. A delegate that goes away while
// still set is unset by its own destruction.
class KrChartboostDelegate {
public:
    virtual void onInterstitialClosed() = 0;

protected:
    ~KrChartboostDelegate();
};

} // namespace kerrow
