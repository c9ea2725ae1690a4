#pragma once

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

// A node that keeps simple shapes (dots, segments, polygons) in its own space and draws them as
// coloured triangles in the order they were added. Colours are straight alpha; they are stored
// premultiplied and drawn with the premultiplied blend function unless another is set.
class DrawNode : public Node {
public:
    static DrawNode* create();
    bool init() override;

    // A filled circle.
    void drawDot(const Point& center, float radius, const Color4F& color);
    // A line with round ends; radius is half its width.
    void drawSegment(const Point& from, const Point& to, float radius, const Color4F& color);
    // A filled convex polygon with an outline of segments of radius borderWidth along its edges
    // (no outline when borderWidth is 0 or its colour is transparent).
    void drawPolygon(const Point* vertices, unsigned count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void clear();

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    // Number of triangles kept.
    std::size_t getTriangleCount() const { return m_vertices.size() / 3; }

    void draw() override;

private:
    void addTriangle(const Point& a, const Point& b, const Point& c, const Color4B& color);
    void addFan(const Point& center, float radius, float fromAngle, float toAngle, const Color4B& color);

    std::vector<V2F_C4B_T2F> m_vertices;
    BlendFunc m_blendFunc;
};

} // namespace engine
