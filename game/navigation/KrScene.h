#pragma once

#include "engine/base/Retained.h"
#include "game/navigation/KrSceneKey.h"
#include "kit/ui/wrBaseScene.h"
#include "kit/widgets/wrButtonDef.h"

namespace kerrow {

// The base of the game's screens: draws nothing outside its own rectangle (also while it slides
// in a transition), answers the back key, and replaces itself by another screen through the
// slide transition.
class KrScene : public wrenlib::wrBaseScene {
public:
    void visit(const engine::AffineTransform& parentToWorld) override;

    // Goes to the menu; true (handled).
    virtual bool onBackPressed();
    // Drops any press in progress on the running scene (a lock and an unlock, unless this scene
    // is locked), then slides to a new scene of the key. A key the factory cannot make changes
    // nothing.
    virtual void replaceScene(KrSceneKey key);

    // The length of the slide, in seconds.
    static constexpr float kTransitionDuration = 0.3f;

protected:
    // Builds the description at the scene's size, with the scene as owner of its bound nodes,
    // and adds it; nothing when it cannot be built.
    void addDescription(const char* file);
    // Keeps a bound node of the kind T in the field; false for a node of another kind.
    template <typename T>
    static bool bindTo(engine::Retained<T>& field, engine::Node* node) {
        auto* typed = dynamic_cast<T*>(node);
        if (typed == nullptr) return false;
        field = typed;
        return true;
    }
    // Makes this scene the target of a bound button, clicks going to the handler; false for a
    // node that is no wrButton.
    bool bindButton(engine::Node* node, wrenlib::wrButtonHandler handler);
};

} // namespace kerrow
