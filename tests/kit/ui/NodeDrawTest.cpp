#include "engine/base/AutoreleasePool.h"
#include "kit/ui/wrNodeDef.h"
#include "kit/widgets/wrNode.h"
#include "tests/support/GLTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace wrenlib;

namespace {

// An offscreen 64 x 64 view with a black background; one scene holding the node under test.
class NodeDrawTest : public GLTestFixture {
protected:
    wrNode* addNode(const engine::Color4F& color, bool debugDraw) {
        wrNodeDef* def = wrNodeDef::create();
        def->setPosition({16, 16});
        def->setContentSize({32, 32});
        def->setDebugDraw(debugDraw);
        def->setDebugColor(color);
        wrNode* node = wrNode::create(def);
        m_scene->addChild(node);
        return node;
    }
    // RGB at (x, y), origin bottom left, of the last frame.
    std::vector<int> at(int x, int y) const {
        const engine::Color4B c = pixel(x, y);
        return {c.r, c.g, c.b};
    }

    engine::AutoreleasePoolScope pool;
};

} // namespace

TEST_F(NodeDrawTest, TransparentDebugColourShowsOnlyTheRedOutline) {
    addNode({0, 0, 0, 0}, true);
    drawFrame();
    if (const char* dir = std::getenv("KIT_SHOT_DIR")) m_view->saveScreenshot(std::string(dir) + "/debug-outline.png");
    EXPECT_EQ(at(32, 32), (std::vector<int>{0, 0, 0}));  // inside
    EXPECT_EQ(at(8, 8), (std::vector<int>{0, 0, 0}));    // outside
    // The outline runs along the content rectangle's edges.
    // The outline, one pixel wide, runs along the content rectangle's edges (x 16 and 48, y 16 and 48).
    auto redAcross = [&](int x0, int y0, int x1, int y1) {
        int red = 0;
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) red = std::max(red, at(x, y)[0]);
        return red;
    };
    EXPECT_GT(redAcross(15, 32, 16, 32), 200);  // left
    EXPECT_GT(redAcross(47, 32, 48, 32), 200);  // right
    EXPECT_GT(redAcross(32, 15, 32, 16), 200);  // bottom
    EXPECT_GT(redAcross(32, 47, 32, 48), 200);  // top
    EXPECT_EQ(at(16, 32)[1], 0);
    EXPECT_EQ(redAcross(18, 18, 45, 45), 0);
}

TEST_F(NodeDrawTest, DebugColourFillsTheContentRectangle) {
    addNode({0, 1, 0, 1}, true);
    drawFrame();
    EXPECT_EQ(at(32, 32), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(at(12, 32), (std::vector<int>{0, 0, 0}));
}

TEST_F(NodeDrawTest, WithoutDebugDrawNothingIsDrawn) {
    wrNode* node = addNode({0, 1, 0, 1}, false);
    drawFrame();
    EXPECT_EQ(at(32, 32), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(at(16, 32), (std::vector<int>{0, 0, 0}));
    node->setDebugDraw(true);  // the next frame draws with the new value
    drawFrame();
    EXPECT_EQ(at(32, 32), (std::vector<int>{0, 255, 0}));
}
