#pragma once

#include "engine/base/Color.h"

#include <cstdint>

namespace engine {

// Colour and opacity of a node. The "displayed" values are what gets drawn: the node's own value
// times its parent's displayed value when the parent cascades (255 = 1.0).
class RGBAProtocol {
public:
    virtual ~RGBAProtocol() = default;

    virtual void setColor(const Color3B& color) = 0;
    virtual const Color3B& getColor() const = 0;
    virtual const Color3B& getDisplayedColor() const = 0;
    virtual void setOpacity(std::uint8_t opacity) = 0;
    virtual std::uint8_t getOpacity() const = 0;
    virtual std::uint8_t getDisplayedOpacity() const = 0;

    // When on, the node's displayed colour/opacity is passed on to its children.
    virtual void setCascadeColorEnabled(bool enabled) = 0;
    virtual bool isCascadeColorEnabled() const = 0;
    virtual void setCascadeOpacityEnabled(bool enabled) = 0;
    virtual bool isCascadeOpacityEnabled() const = 0;

    // Called by a cascading parent with its displayed value.
    virtual void updateDisplayedColor(const Color3B& parentColor) = 0;
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity) = 0;

    // Whether the drawn colour is multiplied by the opacity (premultiplied alpha).
    virtual void setOpacityModifyRGB(bool modify) = 0;
    virtual bool isOpacityModifyRGB() const = 0;
};

} // namespace engine
