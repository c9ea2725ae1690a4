#pragma once

#include "engine/base/Retained.h"
#include "game/navigation/KrScene.h"
#include "game/services/KrChartboostDelegate.h"
#include "game/services/KrFacebookDelegate.h"
#include "kit/services/wrKiipKitDelegate.h"
#include "kit/services/wrRateUsDelegate.h"
#include "kit/ui/wrUINodeBinding.h"

namespace wrenlib {
class wrButton;
class wrLabel;
class wrSprite;
} // namespace wrenlib

namespace kerrow {

// The end of a game: records the result (statistics and best result) as it is made, shows it
// with the animal and brain weight of the brain scale, marks a new best result with a picture and
// a sound, offers sharing, and reports the result to analytics and Kiip. The banner shows while
// the screen is up. Leaving (back button or back key) may first show the rate-us prompt or an
// interstitial; the screen stays locked until that closes, then goes to the menu.
//
// The scene is the delegate of the rate-us logic, the Chartboost wrapper, the Facebook wrapper
// and Kiip only while it is on stage; leaving the stage or going away clears each of them that
// still points at it.
class KrGameResultScene : public KrScene,
                          public wrenlib::wrUINodeBinding,
                          public KrChartboostDelegate,
                          public KrFacebookDelegate,
                          public wrenlib::wrRateUsDelegate,
                          public wrenlib::wrKiipKitDelegate {
public:
    // Autoreleased; null when it cannot be made.
    static KrGameResultScene* create();
    ~KrGameResultScene() override;

    // Keeps "label_animal", "label_weight", "label_result" (wrLabels), "sprite_result_unit",
    // "sprite_best_result" (wrSprites) and "button_share" (a wrButton, target this scene);
    // "button_back" (a wrButton) gets this scene as target. False for any other name or kind.
    bool onBindRequest(const char* name, engine::Node* node) override;
    // The interstitial shown on leaving has closed: to the menu.
    void onInterstitialClosed() override;
    // Sharing ended: success keeps the share button disabled, failure enables it again.
    void onShareResultSucceeded() override;
    void onShareResultFailed() override;
    // The rate-us prompt shown on leaving has closed: to the menu.
    void onRatingAlertClosed() override;
    void onKiipWillPresentNotification() override;
    void onKiipWillPresentModal() override;

    // Builds the screen from the last game's result and records that result once.
    bool init() override;
    // Clears the game's bug-clicked flag.
    void onEnter() override;
    // Leaves every service whose delegate is still this scene.
    void onExit() override;
    // Facebook and Kiip delegate, the banner, the Kiip moment "game_completed".
    void onEnterTransitionDidFinish() override;
    // Facebook and Kiip delegate cleared, the banner hidden.
    void onExitTransitionDidStart() override;
    // As the back button, unless the scene is locked; true (handled) in every case.
    bool onBackPressed() override;
    void backToMenu();

    // Plays "button"; shows the rate-us prompt or else an interstitial and locks the scene until
    // it closes; with neither, goes to the menu at once.
    void onBackButtonClicked(wrenlib::wrButton* button);
    // Plays "button" and starts sharing the result: the button stays disabled while it runs; a
    // share that cannot start shows the host's network warning.
    void onShareButtonClicked(wrenlib::wrButton* button);

    // The bound widgets; null when the description has none of the name.
    wrenlib::wrLabel* getAnimalLabel() const { return m_animalLabel.get(); }
    wrenlib::wrLabel* getWeightLabel() const { return m_weightLabel.get(); }
    wrenlib::wrLabel* getResultLabel() const { return m_resultLabel.get(); }
    wrenlib::wrSprite* getResultUnitSprite() const { return m_resultUnitSprite.get(); }
    wrenlib::wrSprite* getBestResultSprite() const { return m_bestResultSprite.get(); }
    wrenlib::wrButton* getShareButton() const { return m_shareButton.get(); }

    static constexpr const char* kDescription = "game_result_scene/game_result_scene.json";
    static constexpr const char* kLeftDescription = "game_result_scene/left_node.json";
    static constexpr const char* kRightDescription = "game_result_scene/right_node.json";
    // How the result unit picture is shown.
    static constexpr float kUnitRotation = 40.0f;
    static constexpr float kUnitScale = 0.8f;

private:
    // Clears each service's delegate that is this scene.
    void leaveServices();

    engine::Retained<wrenlib::wrLabel> m_animalLabel;
    engine::Retained<wrenlib::wrLabel> m_weightLabel;
    engine::Retained<wrenlib::wrLabel> m_resultLabel;
    engine::Retained<wrenlib::wrSprite> m_resultUnitSprite;
    engine::Retained<wrenlib::wrSprite> m_bestResultSprite;
    engine::Retained<wrenlib::wrButton> m_shareButton;
};

} // namespace kerrow
