/*
 * Combines, inverts and applies 2D affine maps, returning new values. concat applies this
 * transform first and its argument second. translate, scale and rotate work the other way round:
 * the new step comes before the existing transform, in its local coordinates.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

AffineTransform AffineTransform::rotation(float radians) {
    const float s = std::sin(radians);
    const float co = std::cos(radians);
    return {co, s, -s, co, 0, 0};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // Rotation or mirroring can make a different corner the extreme one, so all four are compared.
    const Point p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                        apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return {a * t.a + b * t.c,           a * t.b + b * t.d,
            c * t.a + d * t.c,           c * t.b + d * t.d,
            tx * t.a + ty * t.c + t.tx,  tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::translate(float x, float y) const {
    // The offset passes through the linear part: under a scale of 2, translate(5, 0) adds 10 to
    // tx.
    return {a, b, c, d, tx + a * x + c * y, ty + b * x + d * y};
}

AffineTransform AffineTransform::scale(float sx, float sy) const {
    return {a * sx, b * sx, c * sy, d * sy, tx, ty};
}

AffineTransform AffineTransform::rotate(float radians) const {
    return rotation(radians).concat(*this);
}

AffineTransform AffineTransform::invert() const {
    const float det = a * d - b * c;
    if (det == 0) {
        // A singular transform (a node scaled to 0) has no inverse: every point maps to NaN, so
        // no containment test on the result succeeds.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan};
    }
    const float inv = 1.0f / det;
    // The new offset is the old one sent through the inverted linear part and negated: scale 2
    // with tx = 6 gives -3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace engine
