#pragma once

#include "engine/base/Color.h"

#include <cstdint>

namespace engine {

class Node;

// The colour and opacity state behind NodeRGBA and LayerRGBA, with the cascade to children.
// `owner` is the node that holds the state.
class RGBAState {
public:
    void setColor(Node* owner, const Color3B& color);
    void setOpacity(Node* owner, std::uint8_t opacity);
    void updateDisplayedColor(Node* owner, const Color3B& parentColor);
    void updateDisplayedOpacity(Node* owner, std::uint8_t parentOpacity);
    void setCascadeColorEnabled(Node* owner, bool enabled);
    void setCascadeOpacityEnabled(Node* owner, bool enabled);
    // Gives a newly added child the displayed values it inherits.
    void childAdded(Node* child) const;

    Color3B realColor = Color3B::white();
    Color3B displayedColor = Color3B::white();
    std::uint8_t realOpacity = 255;
    std::uint8_t displayedOpacity = 255;
    bool cascadeColor = false;
    bool cascadeOpacity = false;
    bool opacityModifyRGB = false;
};

} // namespace engine
