#pragma once

#include "engine/base/Color.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {
class Touch;
}

namespace wrenlib {

class wrNodeDef;

// The common base of the kit's widgets: an RGBA node (colour and opacity cascade to children)
// whose geometry comes from a node description, with an optional debug rectangle over its
// content area.
class wrNode : public engine::NodeRGBA {
public:
    // Null when init fails.
    static wrNode* create(wrNodeDef* def);

    virtual bool getDebugDraw() const { return m_debugDraw; }
    virtual void setDebugDraw(bool debugDraw) { m_debugDraw = debugDraw; }
    virtual engine::Color4F getDebugColor() const { return m_debugColor; }
    virtual void setDebugColor(const engine::Color4F& color) { m_debugColor = color; }
    // Applies the description: position, rotation, scale, anchor point, content size, z order,
    // debug drawing; switches on cascading of opacity and colour.
    using engine::NodeRGBA::init;
    virtual bool init(wrNodeDef* def);

    // The debug rectangle (filled with the debug colour, outlined in red) under the node's own drawing.
    void draw() override;

private:
    bool m_debugDraw = false;
    engine::Color4F m_debugColor{0, 0, 0, 0};
};

// True when the touch's current location lies inside the node's content rectangle, edges
// included, with every transform of the node and its ancestors applied. Nothing else counts
// (visibility, clipping, running state).
bool isTouchInsideNode(engine::Node* node, engine::Touch* touch);

} // namespace wrenlib
