#pragma once

namespace wrenlib {

// The AdMob banner, through the host's Java class wrAdMob.
class wrAdMob {
public:
    // The one process-wide wrAdMobImpl.
    static wrAdMob* getInstance();

    virtual void init(const char* unitId) = 0;
    virtual void showAd() = 0;
    virtual void hideAd() = 0;

protected:
    ~wrAdMob() = default;
};

} // namespace wrenlib
