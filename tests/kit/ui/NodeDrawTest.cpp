#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/GLViewSDL.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "kit/ui/wrNodeDef.h"
#include "kit/widgets/wrNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace wrenlib;

namespace {

constexpr int kSize = 64;

// An offscreen 64 x 64 view with a black background; one scene holding the node under test.
class NodeDrawTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        view = engine::GLViewSDL::create("wrNode debug draw", kSize, kSize);
        ASSERT_TRUE(view);
        director->setOpenGLView(view);
        director->setRenderBackend(engine::Renderer::getInstance());
        engine::Renderer::getInstance()->setClearColor(engine::Color4F(0, 0, 0, 1));
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    wrNode* addNode(const engine::Color4F& color, bool debugDraw) {
        wrNodeDef* def = wrNodeDef::create();
        def->setPosition({16, 16});
        def->setContentSize({32, 32});
        def->setDebugDraw(debugDraw);
        def->setDebugColor(color);
        wrNode* node = wrNode::create(def);
        scene->addChild(node);
        return node;
    }
    // RGBA at (x, y), origin bottom left, after drawing one frame.
    std::vector<std::uint8_t> frame() {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        return view->readPixels();
    }
    static std::vector<int> at(const std::vector<std::uint8_t>& pixels, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(kSize - 1 - y) * kSize + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    engine::AutoreleasePoolScope pool;
    engine::Retained<engine::GLViewSDL> view;
    engine::Retained<engine::Scene> scene;
};

} // namespace

TEST_F(NodeDrawTest, TransparentDebugColourShowsOnlyTheRedOutline) {
    addNode({0, 0, 0, 0}, true);
    const auto pixels = frame();
    if (const char* dir = std::getenv("KIT_SHOT_DIR")) view->saveScreenshot(std::string(dir) + "/debug-outline.png");
    EXPECT_EQ(at(pixels, 32, 32), (std::vector<int>{0, 0, 0}));  // inside
    EXPECT_EQ(at(pixels, 8, 8), (std::vector<int>{0, 0, 0}));    // outside
    // The outline runs along the content rectangle's edges.
    // The outline, one pixel wide, runs along the content rectangle's edges (x 16 and 48, y 16 and 48).
    auto redAcross = [&](int x0, int y0, int x1, int y1) {
        int red = 0;
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) red = std::max(red, at(pixels, x, y)[0]);
        return red;
    };
    EXPECT_GT(redAcross(15, 32, 16, 32), 200);  // left
    EXPECT_GT(redAcross(47, 32, 48, 32), 200);  // right
    EXPECT_GT(redAcross(32, 15, 32, 16), 200);  // bottom
    EXPECT_GT(redAcross(32, 47, 32, 48), 200);  // top
    EXPECT_EQ(at(pixels, 16, 32)[1], 0);
    EXPECT_EQ(redAcross(18, 18, 45, 45), 0);
}

TEST_F(NodeDrawTest, DebugColourFillsTheContentRectangle) {
    addNode({0, 1, 0, 1}, true);
    const auto pixels = frame();
    EXPECT_EQ(at(pixels, 32, 32), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(at(pixels, 12, 32), (std::vector<int>{0, 0, 0}));
}

TEST_F(NodeDrawTest, WithoutDebugDrawNothingIsDrawn) {
    wrNode* node = addNode({0, 1, 0, 1}, false);
    auto pixels = frame();
    EXPECT_EQ(at(pixels, 32, 32), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(at(pixels, 16, 32), (std::vector<int>{0, 0, 0}));
    node->setDebugDraw(true);  // the next frame draws with the new value
    pixels = frame();
    EXPECT_EQ(at(pixels, 32, 32), (std::vector<int>{0, 255, 0}));
}
