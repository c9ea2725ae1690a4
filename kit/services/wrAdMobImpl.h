/*
 * Declares the stateless implementation behind wrAdMob::getInstance; its methods only forward to
 * Java.
 */
#pragma once

#include "kit/services/wrAdMob.h"

namespace wrenlib {

class wrAdMobImpl : public wrAdMob {
public:
    void init(const char* unitId) override;
    void showAd() override;
    void hideAd() override;
};

} // namespace wrenlib
