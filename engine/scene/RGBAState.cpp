/*
 * Computes a node's displayed colour and opacity from its own value and the one its parent hands
 * down, then passes the result to the children that implement RGBAProtocol. A setter stores the
 * real value, asks the parent for its share and runs the matching update, which goes on to the
 * children while the node cascades. Colour and opacity travel separately, each with its own
 * cascade flag.
 */
#include "engine/scene/RGBAState.h"

#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"

namespace engine {

namespace {
// Multiplies in 255ths, rounding down: 255 leaves a value unchanged, and 128 by 128 gives 16384 /
// 255 = 64. The product is an int, so it does not overflow the byte.
std::uint8_t scaled(std::uint8_t value, std::uint8_t factor) {
    return static_cast<std::uint8_t>(value * factor / 255);
}

// The parent's displayed values when it cascades, else white/opaque.
Color3B inheritedColor(Node* owner) {
    // Null for a node without a parent as well as for a parent without RGBA support.
    auto* parent = dynamic_cast<RGBAProtocol*>(owner->getParent());
    return parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : Color3B::white();
}
std::uint8_t inheritedOpacity(Node* owner) {
    auto* parent = dynamic_cast<RGBAProtocol*>(owner->getParent());
    return parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
}
} // namespace

void RGBAState::setColor(Node* owner, const Color3B& color) {
    realColor = color;
    updateDisplayedColor(owner, inheritedColor(owner));
}

void RGBAState::setOpacity(Node* owner, std::uint8_t opacity) {
    realOpacity = opacity;
    updateDisplayedOpacity(owner, inheritedOpacity(owner));
}

// Starts from the real colour each time, so repeated updates do not darken the node further.
void RGBAState::updateDisplayedColor(Node* owner, const Color3B& parent) {
    displayedColor = {scaled(realColor.r, parent.r), scaled(realColor.g, parent.g), scaled(realColor.b, parent.b)};
    if (!cascadeColor || !owner->getChildren()) return;
    for (Object* o : *owner->getChildren()) {
        if (auto* child = dynamic_cast<RGBAProtocol*>(o)) child->updateDisplayedColor(displayedColor);
    }
}

void RGBAState::updateDisplayedOpacity(Node* owner, std::uint8_t parent) {
    displayedOpacity = scaled(realOpacity, parent);
    if (!cascadeOpacity || !owner->getChildren()) return;
    for (Object* o : *owner->getChildren()) {
        if (auto* child = dynamic_cast<RGBAProtocol*>(o)) child->updateDisplayedOpacity(displayedOpacity);
    }
}

void RGBAState::setCascadeColorEnabled(Node* owner, bool enabled) {
    if (enabled == cascadeColor) return;
    cascadeColor = enabled;
    // Switching off hands the children back their own colours.
    const Color3B pass = enabled ? displayedColor : Color3B::white();
    if (!owner->getChildren()) return;
    for (Object* o : *owner->getChildren()) {
        if (auto* child = dynamic_cast<RGBAProtocol*>(o)) child->updateDisplayedColor(pass);
    }
}

void RGBAState::setCascadeOpacityEnabled(Node* owner, bool enabled) {
    if (enabled == cascadeOpacity) return;
    cascadeOpacity = enabled;
    // Passing 255 makes each child's displayed opacity equal to its own again.
    const std::uint8_t pass = enabled ? displayedOpacity : 255;
    if (!owner->getChildren()) return;
    for (Object* o : *owner->getChildren()) {
        if (auto* child = dynamic_cast<RGBAProtocol*>(o)) child->updateDisplayedOpacity(pass);
    }
}

// Without a cascade the child is left alone and keeps the displayed values it came with.
void RGBAState::childAdded(Node* child) const {
    auto* rgba = dynamic_cast<RGBAProtocol*>(child);
    if (!rgba) return;
    if (cascadeColor) rgba->updateDisplayedColor(displayedColor);
    if (cascadeOpacity) rgba->updateDisplayedOpacity(displayedOpacity);
}

} // namespace engine
