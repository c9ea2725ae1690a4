#pragma once

#include "game/navigation/KrScene.h"

namespace kerrow {

// The first screen: shows for 5 seconds, then slides to the menu. The back key goes to the menu
// at once.
class KrSplashScene : public KrScene {
public:
    // Autoreleased; null when it cannot be made.
    static KrSplashScene* create();

    void setupView() override;
    void onEnter() override;
    // The one timed run, 5 s after entering: goes to the menu.
    void update(float dt) override;

    // How long the splash shows, in seconds.
    static constexpr float kShowDuration = 5.0f;
};

} // namespace kerrow
