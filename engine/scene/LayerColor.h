#pragma once

#include "engine/base/Color.h"
#include "engine/scene/LayerRGBA.h"

namespace engine {

// A layer filled with one colour over its content rectangle (0, 0, width, height). The colour
// and opacity are the LayerRGBA ones; what is drawn is the displayed colour and opacity.
class LayerColor : public LayerRGBA {
public:
    static LayerColor* create();
    // The window size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);

    // The displayed colour with the displayed opacity as alpha.
    Color4B getDisplayedColor4B() const;

    // Filled by the renderer.
    void draw() override;
};

} // namespace engine
