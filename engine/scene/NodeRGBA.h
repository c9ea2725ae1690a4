/*
 * Combines a scene node with the colour protocol by forwarding each protocol call to one RGBAState
 * member. Setters and parent updates pass the node along, while getters read the state's fields
 * directly. Real values are what was set on this node; displayed values are kept separately.
 */
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/RGBAProtocol.h"
#include "engine/scene/RGBAState.h"

namespace engine {

// A node with colour and opacity; cascading to children is off until switched on. A child added
// to a cascading node takes on its displayed colour and opacity at once.
class NodeRGBA : public Node, public RGBAProtocol {
public:
    static NodeRGBA* create();
    bool init() override;

    using Node::addChild;
    // The base's shorter overloads end here, so children added through them get the colour state
    // too. The using-declaration keeps those overloads visible beside this override.
    void addChild(Node* child, int zOrder, int tag) override;

    void setColor(const Color3B& color) override { m_rgba.setColor(this, color); }
    // A reference into this node's state, valid only while the node lives.
    const Color3B& getColor() const override { return m_rgba.realColor; }
    const Color3B& getDisplayedColor() const override { return m_rgba.displayedColor; }
    void setOpacity(std::uint8_t opacity) override { m_rgba.setOpacity(this, opacity); }
    std::uint8_t getOpacity() const override { return m_rgba.realOpacity; }
    std::uint8_t getDisplayedOpacity() const override { return m_rgba.displayedOpacity; }
    void setCascadeColorEnabled(bool enabled) override { m_rgba.setCascadeColorEnabled(this, enabled); }
    bool isCascadeColorEnabled() const override { return m_rgba.cascadeColor; }
    void setCascadeOpacityEnabled(bool enabled) override { m_rgba.setCascadeOpacityEnabled(this, enabled); }
    bool isCascadeOpacityEnabled() const override { return m_rgba.cascadeOpacity; }
    // Takes the parent's colour and leaves the work to the state.
    void updateDisplayedColor(const Color3B& parentColor) override { m_rgba.updateDisplayedColor(this, parentColor); }
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override {
        m_rgba.updateDisplayedOpacity(this, parentOpacity);
    }
    void setOpacityModifyRGB(bool modify) override { m_rgba.opacityModifyRGB = modify; }
    bool isOpacityModifyRGB() const override { return m_rgba.opacityModifyRGB; }

private:
    RGBAState m_rgba;
};

} // namespace engine
