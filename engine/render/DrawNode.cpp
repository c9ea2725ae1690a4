/*
 * Turns shapes into a flat list of triangles, three vertices each, and submits the whole list on
 * each draw. Dots, round line ends and zero-length segments go through addFan, and polygon
 * outlines through drawSegment, so everything ends in addTriangle. Colours are premultiplied once,
 * when a shape is added. The list grows until clear or init empties it.
 */
#include "engine/render/DrawNode.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Clamps after multiplying, then rounds: red at alpha 0.5 gives 127.5, stored as (128, 0, 0, 128).
Color4B premultiplied(const Color4F& c) {
    auto b = [](float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return Color4B(b(c.r * c.a), b(c.g * c.a), b(c.b * c.a), b(c.a));
}

// Enough segments for a smooth edge at the radius.
int segmentsFor(float radius, float angle) {
    // Segments of a full circle: 60 at radius 40, raised from 15 to 16 at radius 10, and capped at
    // 96 from radius 64 on.
    const int full = std::clamp(static_cast<int>(radius * 1.5f), 16, 96);
    return std::max(2, static_cast<int>(std::ceil(full * angle / (2 * std::numbers::pi_v<float>))));
}
} // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool DrawNode::init() {
    if (!Node::init()) return false;
    m_blendFunc = BlendFunc::alphaPremultiplied();
    m_vertices.clear();
    return true;
}

void DrawNode::addTriangle(const Point& a, const Point& b, const Point& c, const Color4B& color) {
    m_vertices.push_back({{a.x, a.y}, color, {}});
    m_vertices.push_back({{b.x, b.y}, color, {}});
    m_vertices.push_back({{c.x, c.y}, color, {}});
}

void DrawNode::addFan(const Point& center, float radius, float fromAngle, float toAngle, const Color4B& color) {
    const int n = segmentsFor(radius, toAngle - fromAngle);
    Point prev = center + Point(std::cos(fromAngle), std::sin(fromAngle)) * radius;
    for (int i = 1; i <= n; ++i) {
        const float angle = fromAngle + (toAngle - fromAngle) * float(i) / float(n);
        const Point next = center + Point(std::cos(angle), std::sin(angle)) * radius;
        addTriangle(center, prev, next, color);
        prev = next;
    }
}

void DrawNode::drawDot(const Point& center, float radius, const Color4F& color) {
    if (radius <= 0) return;
    addFan(center, radius, 0, 2 * std::numbers::pi_v<float>, premultiplied(color));
}

void DrawNode::drawSegment(const Point& from, const Point& to, float radius, const Color4F& color) {
    if (radius <= 0) return;
    const Color4B c = premultiplied(color);
    const Point d = to - from;
    const float length = d.length();
    // Equal end points have no direction and would divide by zero below, so they become a dot.
    if (length <= 0) {
        addFan(from, radius, 0, 2 * std::numbers::pi_v<float>, c);
        return;
    }
    // The normal, scaled to the radius. From (0,0) to (10,0) with radius 2 it is (0,2), so the
    // body spans y = -2 to 2.
    const Point n = Point(-d.y, d.x) * (radius / length);
    addTriangle(from + n, from - n, to + n, c);
    addTriangle(to + n, from - n, to - n, c);
    // Round ends: half circles facing away from the segment.
    const float angle = std::atan2(n.y, n.x);
    const float pi = std::numbers::pi_v<float>;
    // In that example the normal points to 90 degrees: this cap runs from 90 to 270, around the
    // left, and the next from -90 to 90, around the right.
    addFan(from, radius, angle, angle + pi, c);
    addFan(to, radius, angle - pi, angle, c);
}

void DrawNode::drawPolygon(const Point* vertices, unsigned count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (vertices == nullptr || count < 3) return;
    const Color4B fill = premultiplied(fillColor);
    if (fill.a > 0) {
        // A fan from the first vertex, so a square gives triangles 0-1-2 and 0-2-3. This covers
        // the shape exactly only if it is convex.
        for (unsigned i = 1; i + 1 < count; ++i) addTriangle(vertices[0], vertices[i], vertices[i + 1], fill);
    }
    if (borderWidth > 0 && borderColor.a > 0) {
        for (unsigned i = 0; i < count; ++i) {
            // The modulo closes the outline from the last vertex to the first. The round ends fill
            // the corners.
            drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth, borderColor);
        }
    }
}

void DrawNode::clear() { m_vertices.clear(); }

void DrawNode::draw() {
    if (m_vertices.empty()) return;
    Renderer::getInstance()->drawColoredTriangles(m_vertices.data(), m_vertices.size(), m_blendFunc,
                                                  getDrawTransform());
}

} // namespace engine
