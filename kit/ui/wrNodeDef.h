/*
 * Carries a node's placement, scale, rotation, order and debug drawing values as plain fields
 * behind virtual accessors. The loader uses the current value of a field as its fallback, so the
 * initial values here double as the defaults for keys that the data leave out.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Object.h"
#include "engine/base/Point.h"
#include "engine/base/Size.h"

namespace wrenlib {

// The common description of a node, carried from its loader to the node's init. Widget
// descriptions derive from it. Units: points of the design canvas, degrees.
class wrNodeDef : public engine::Object {
public:
    // The result is autoreleased and holds the defaults below until a loader fills it.
    static wrNodeDef* create();

    virtual engine::Point getPosition() const { return m_position; }
    virtual void setPosition(const engine::Point& position) { m_position = position; }
    virtual engine::Point getAnchorPoint() const { return m_anchorPoint; }
    virtual void setAnchorPoint(const engine::Point& anchorPoint) { m_anchorPoint = anchorPoint; }
    virtual engine::Size getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const engine::Size& contentSize) { m_contentSize = contentSize; }
    // x and y scale factors.
    virtual engine::Point getScale() const { return m_scale; }
    virtual void setScale(const engine::Point& scale) { m_scale = scale; }
    virtual float getRotation() const { return m_rotation; }
    virtual void setRotation(float rotation) { m_rotation = rotation; }
    virtual int getZOrder() const { return m_zOrder; }
    virtual void setZOrder(int zOrder) { m_zOrder = zOrder; }
    virtual bool getDebugDraw() const { return m_debugDraw; }
    virtual void setDebugDraw(bool debugDraw) { m_debugDraw = debugDraw; }
    virtual engine::Color4F getDebugColor() const { return m_debugColor; }
    virtual void setDebugColor(const engine::Color4F& debugColor) { m_debugColor = debugColor; }

private:
    // The loader stores the sum of the given position and the named offset here, not the raw
    // numbers of the data.
    engine::Point m_position{0, 0};
    engine::Point m_anchorPoint{0, 0};
    engine::Size m_contentSize{0, 0};
    // Starts at 1 on both axes, since 0 would shrink a node without scale keys to nothing.
    engine::Point m_scale{1, 1};
    float m_rotation = 0;
    int m_zOrder = 0;
    bool m_debugDraw = false;
    engine::Color4F m_debugColor{0, 0, 0, 0};
};

} // namespace wrenlib
