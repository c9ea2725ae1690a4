#pragma once

#include "engine/base/Retained.h"
#include "game/navigation/KrSoundToggleScene.h"
#include "kit/services/wrAlertViewDelegate.h"
#include "kit/ui/wrUINodeBinding.h"

namespace wrenlib {
class wrAlertView;
class wrButton;
class wrLabel;
} // namespace wrenlib

namespace kerrow {

// The main menu: the best result out of 100, the application's version, the play and statistics
// buttons and the sound toggle. The back key asks whether to quit.
class KrMenuScene : public KrSoundToggleScene, public wrenlib::wrUINodeBinding, public wrenlib::wrAlertViewDelegate {
public:
    // Autoreleased; null when it cannot be made.
    static KrMenuScene* create();
    ~KrMenuScene() override;

    // Keeps "label_result", "label_version" and "toggle_button_sound"; "button_play" and
    // "button_stat" get this scene as target. False for any other name.
    bool onBindRequest(const char* name, engine::Node* node) override;
    // The quit confirmation's answer: button 1 quits; any answer closes it.
    void onButtonClicked(unsigned index, wrenlib::wrAlertView* alert) override;

    void setupView() override;
    void onEnter() override;
    // Opens the quit confirmation (once: a back key while it is up is swallowed); true.
    bool onBackPressed() override;

    void onPlayButtonClicked(wrenlib::wrButton* button);
    void onStatsButtonClicked(wrenlib::wrButton* button);

    // The bound widgets; null when the description has none of the name.
    wrenlib::wrLabel* getResultLabel() const { return m_resultLabel.get(); }
    wrenlib::wrLabel* getVersionLabel() const { return m_versionLabel.get(); }
    // The quit confirmation while it is up; null otherwise.
    wrenlib::wrAlertView* getQuitAlert() const { return m_quitAlert.get(); }

    // The description files of the menu and of the quit confirmation.
    static constexpr const char* kDescription = "menu_scene/menu_scene.json";
    static constexpr const char* kQuitAlertDescription = "menu_scene/alert_quit.json";
    // The quit confirmation's button that quits.
    static constexpr unsigned kQuitButtonIndex = 1;

private:
    engine::Retained<wrenlib::wrLabel> m_resultLabel;
    engine::Retained<wrenlib::wrLabel> m_versionLabel;
    engine::Retained<wrenlib::wrAlertView> m_quitAlert;
};

} // namespace kerrow
