#pragma once

#include "engine/base/Point.h"
#include "engine/base/Size.h"

namespace engine {

// An axis-aligned rectangle: origin at its lower-left corner, y up.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges included.
    bool containsPoint(const Point& p) const;
    bool intersectsRect(const Rect& r) const;
    // The overlap of both; a zero rect when they do not overlap.
    Rect intersection(const Rect& r) const;
    // The smallest rect holding both.
    Rect unionWithRect(const Rect& r) const;

    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

} // namespace engine
