#pragma once

#include "engine/base/Retained.h"
#include "engine/scene/Node.h"
#include "game/play/KrDotNodeProtocol.h"
#include "kit/ui/wrUINodeBinding.h"

#include <string>

namespace wrenlib {
class wrSprite;
class wrToggledNode;
} // namespace wrenlib

namespace kerrow {

// One cell of the game field, built from "game_scene/game_field_part.json": a highlight
// ("toggled_sprite_back", state 0 normal, 1 highlighted) and a ladybug picture ("bug_sprite"),
// turned by a random angle in [-45, 45) degrees at creation. Its content size is that of the
// description's root.
class KrDotNode : public engine::Node, public wrenlib::wrUINodeBinding, public KrDotNodeProtocol {
public:
    // The index (0 to 99) is fixed for the dot's life. Autoreleased; null when it cannot be made.
    static KrDotNode* create(int index);
    ~KrDotNode() override;

    virtual int getIndex() const { return m_index; }
    // Keeps "bug_sprite" (a wrSprite) and "toggled_sprite_back" (a wrToggledNode); false for any
    // other name, a null node or a node of another kind.
    bool onBindRequest(const char* name, engine::Node* node) override;
    engine::Node* getNode() override { return this; }
    bool isEmpty() const override { return m_state == KrDotNodeStateEmpty; }
    KrDotNodeState getState() const override { return m_state; }
    // Shows the ladybug for every state but empty; blinking starts a blink that never ends.
    void setState(KrDotNodeState state) override;
    void select() override;
    void unselect() override;

    // Builds the description and starts empty. A description that cannot be built leaves a dot
    // without pictures (a packaging fault, not a failure).
    bool init() override;
    // " index=N state=empty|old|new|blinking".
    void appendDumpFields(std::string& line) const override;

    // Borrowed; null when the description has none.
    wrenlib::wrSprite* getBugSprite() const { return m_bugSprite.get(); }
    wrenlib::wrToggledNode* getHighlight() const { return m_highlight.get(); }

    static constexpr const char* kDescription = "game_scene/game_field_part.json";
    // One half of a blink (fade out, then fade in), in seconds.
    static constexpr float kBlinkHalf = 0.1f;

protected:
    explicit KrDotNode(int index);

private:
    int m_index;
    KrDotNodeState m_state = KrDotNodeStateUnset;
    engine::Retained<wrenlib::wrToggledNode> m_highlight;
    engine::Retained<wrenlib::wrSprite> m_bugSprite;
};

} // namespace kerrow
