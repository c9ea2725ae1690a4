#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A node that restricts the drawing of itself and its children to its own rectangle
// (0, 0, content size), through the renderer's scissor stack: inside another clipping node or
// clipping scene it draws only where both rectangles overlap.
class ClippingRectNode : public Node {
public:
    static ClippingRectNode* create();
    static ClippingRectNode* create(const Size& size);

    void setClippingEnabled(bool enabled) { m_clippingEnabled = enabled; }
    bool isClippingEnabled() const { return m_clippingEnabled; }

    void visit(const AffineTransform& parentToWorld) override;

private:
    bool m_clippingEnabled = true;
};

} // namespace engine
