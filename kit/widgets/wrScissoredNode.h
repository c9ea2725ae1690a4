#pragma once

#include "engine/scene/Node.h"

namespace wrenlib {

// A node that, while enabled, restricts the drawing of its children (and itself) to its own
// rectangle (0, 0, content size) through the renderer's scissor box. Inside another clipping
// node or a clipping scene it draws only where both rectangles overlap.
class wrScissoredNode : public engine::Node {
public:
    static wrScissoredNode* create();

    void visit(const engine::AffineTransform& parentToWorld) override;
    virtual bool getEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    bool m_enabled = true;
};

}  // namespace wrenlib
