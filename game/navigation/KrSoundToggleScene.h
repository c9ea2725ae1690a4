#pragma once

#include "engine/base/Retained.h"
#include "game/navigation/KrScene.h"
#include "game/navigation/KrSoundManagerDelegate.h"

namespace wrenlib {
class wrToggle;
} // namespace wrenlib

namespace kerrow {

// A screen with the sound toggle (state 1: sound on): the toggle switches the game's sound, and
// follows the sound flag when another audio player switches it off. The screen is the sound
// manager's delegate while it is on stage.
class KrSoundToggleScene : public KrScene, public KrSoundManagerDelegate {
public:
    ~KrSoundToggleScene() override;

    // The toggle follows the sound flag.
    void onDisabledByAudioPlayer(KrSoundManager* manager) override;
    void onEnter() override;
    void onExit() override;

    // Called before the toggle advances: state 1 (on) switches the sound off, state 0 on. True.
    bool onSoundButtonClicked(wrenlib::wrToggle* toggle);

    // The bound toggle; null when the description has none.
    wrenlib::wrToggle* getSoundToggle() const { return m_soundToggle.get(); }

protected:
    KrSoundToggleScene();
    // Keeps the node as the toggle; false when it is no wrToggle.
    bool bindSoundToggle(engine::Node* node);
    // Makes this scene the toggle's target and shows the sound flag; nothing without a toggle.
    void setUpSoundToggle();

private:
    engine::Retained<wrenlib::wrToggle> m_soundToggle;
};

} // namespace kerrow
