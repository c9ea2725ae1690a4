/*
 * Checks that an inverted transform takes a point back to where it started, and that a transform
 * with no inverse gives NaN coordinates, which a hit test must treat as outside.
 */
#include "engine/base/AffineTransform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(AffineTransform, InvertUndoesTranslateScaleAndRotate) {
    const AffineTransform t = AffineTransform::translation(10, -4).scale(2, 3).rotate(0.7f);
    const Point p(3.5f, -1.25f);
    const Point back = t.invert().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
}

TEST(AffineTransform, ASingularTransformHasNoInverseAndNothingIsInsideAZeroScaledNode) {
    const AffineTransform singular = AffineTransform::scaling(0, 1);
    const Point p = singular.invert().apply(Point(0, 0));
    EXPECT_TRUE(std::isnan(p.x));
    EXPECT_TRUE(std::isnan(p.y));

    AutoreleasePoolScope scope;
    Node* node = Node::create();
    node->setContentSize(Size(50, 50));
    node->setPosition(Point(20, 20));
    node->setScale(0);
    // Scale 0 folds the node onto one point, so no local point maps to (400, 400). NaN fails every
    // ordered comparison.
    const Point local = node->convertToNodeSpace(Point(400, 400));
    EXPECT_FALSE(Rect(0, 0, 50, 50).containsPoint(local));
}
