#pragma once

#include "engine/base/Retained.h"
#include "game/navigation/KrSoundToggleScene.h"
#include "game/play/KrGameFieldDelegate.h"
#include "kit/ui/wrUINodeBinding.h"

namespace wrenlib {
class wrButton;
class wrLabel;
class wrSprite;
} // namespace wrenlib

namespace kerrow {

class KrGameField;

// The screen a game is played on: the game field in the middle of the field background, the
// tutorial hint (arrow and cloud) during the very first move ever played, a sound toggle and a
// home button. A correct tap pushes the move result screen over this one; the end of the game
// replaces it by the game result screen. A new game is a new scene.
class KrGameScene : public KrSoundToggleScene, public wrenlib::wrUINodeBinding, public KrGameFieldDelegate {
public:
    // Autoreleased; null when it cannot be made.
    static KrGameScene* create();
    ~KrGameScene() override;

    // Keeps "game_field_background", "help_arrow", "help_cloud" (wrSprite), "toggle_button_sound"
    // (wrToggle), "label_help2", "label_help3" (wrLabel); "button_home" (wrButton) gets this
    // scene as target. False for any other name, a null node or a node of another kind.
    bool onBindRequest(const char* name, engine::Node* node) override;
    // Opens the game result screen, unless the game was left.
    void onGameFinished() override;
    // Pushes the move result screen, unless the game was left or a scene change is pending.
    void onMoveFinished() override;
    // Locks the scene's widgets (the back key still works).
    void lockHud() override;

    // Builds the description, puts the field into the field background and starts with the
    // game-bug-clicked flag clear.
    void setupView() override;
    // Shows the hint turned towards the tutorial dot once (clearing the tutorial flag for good),
    // hides it on every later entry.
    void initGameField();
    void onEnter() override;
    // Goes to the menu. A game over whose result screen has not been asked for yet (the back key
    // during the final animation) stores its result here, since the result screen that would
    // store it never comes.
    bool onBackPressed() override;

    // Leaves for the menu, unless a move or game end is being turned into a scene change.
    void onHomeButtonClicked(wrenlib::wrButton* button);

    // Borrowed; null before the first entry.
    KrGameField* getGameField() const { return m_gameField.get(); }
    // The bound widgets; null when the description has none of the name.
    wrenlib::wrSprite* getFieldBackground() const { return m_fieldBackground.get(); }
    wrenlib::wrSprite* getHelpArrow() const { return m_helpArrow.get(); }
    wrenlib::wrSprite* getHelpCloud() const { return m_helpCloud.get(); }
    wrenlib::wrLabel* getHelpLabel2() const { return m_helpLabel2.get(); }
    wrenlib::wrLabel* getHelpLabel3() const { return m_helpLabel3.get(); }
    // Set once the player has left the game (home button, back key): later reports of the
    // field are ignored.
    bool isInterrupted() const { return m_interrupted; }

    static constexpr const char* kDescription = "game_scene/game_scene.json";
    // The hint arrow's turn, in degrees.
    static constexpr float kHelpArrowRotation = 30.0f;
    // The gap between the two hint labels, in points.
    static constexpr float kHelpLabelGap = 30.0f;

private:
    engine::Retained<wrenlib::wrSprite> m_fieldBackground;
    engine::Retained<wrenlib::wrSprite> m_helpArrow;
    engine::Retained<wrenlib::wrSprite> m_helpCloud;
    engine::Retained<wrenlib::wrLabel> m_helpLabel2;
    engine::Retained<wrenlib::wrLabel> m_helpLabel3;
    bool m_interrupted = false;
    engine::Retained<KrGameField> m_gameField;
    // The game result screen has been asked for.
    bool m_resultRequested = false;
};

} // namespace kerrow
