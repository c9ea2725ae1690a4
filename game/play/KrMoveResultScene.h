#pragma once

#include "engine/base/Retained.h"
#include "game/navigation/KrScene.h"
#include "kit/ui/wrUINodeBinding.h"

namespace wrenlib {
class wrButton;
class wrLabel;
} // namespace wrenlib

namespace kerrow {

// The praise screen after a correct tap: a random localised title ("move_result/<i>" for i from
// "move_result/min_index" to "move_result/max_index" - 1) and the running count out of 100. The
// game scene pushes it without a transition; its button ("button_back") pops it again, which
// starts the next move. The back key keeps the default and goes to the menu.
class KrMoveResultScene : public KrScene, public wrenlib::wrUINodeBinding {
public:
    // Autoreleased; null when it cannot be made.
    static KrMoveResultScene* create();

    // Keeps "label_title" and "label_result" (wrLabels); "button_back" (a wrButton) gets this
    // scene as target. False for any other name or kind of node.
    bool onBindRequest(const char* name, engine::Node* node) override;
    // Builds the description and fills the two labels.
    void setupView() override;
    // Clears the game's bug-clicked flag, which lets the game scene take the next move.
    void onEnter() override;
    // Plays "button" and pops this scene (once: the scene locks itself as it goes).
    void onButtonClicked(wrenlib::wrButton* button);

    // A random title number from the localised range (see titleIndexFor).
    static int getTitleRandomIndex();
    // The title number that a uniform u in [0, 1] picks from min to max - 1, computed in single
    // precision; the product may round up to max (u near 1), which is taken back to max - 1.
    // min when max is not above min.
    static int titleIndexFor(float u, int min, int max);

    // The bound labels; null when the description has none of the name.
    wrenlib::wrLabel* getTitleLabel() const { return m_titleLabel.get(); }
    wrenlib::wrLabel* getResultLabel() const { return m_resultLabel.get(); }

    static constexpr const char* kDescription = "move_result_scene/move_result_scene.json";

private:
    engine::Retained<wrenlib::wrLabel> m_titleLabel;
    engine::Retained<wrenlib::wrLabel> m_resultLabel;
};

} // namespace kerrow
