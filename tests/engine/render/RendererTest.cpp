/*
 * Draws small scenes and checks the result by reading pixels and draw call counts back from the
 * last frame. Clipping, shapes, batching, blending, filtering and screenshots are covered, along
 * with the replacement of the GL context or of the view itself. The tests put nodes under the
 * fixture's scene and call drawFrame before they look at pixels, which are counted from the bottom
 * left of the frame. Quads share a batch while texture, blend function, shader and scissor stay
 * the same, so the expected counts follow from the drawing order. A clip has to be undone after
 * its children, which some tests prove by drawing something later.
 */
#include "tests/support/GLTestFixture.h"

#include "engine/data/FileUtils.h"
#include "engine/render/ClippingRectNode.h"
#include "engine/render/Configuration.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeRGBA.h"

#include <GLES2/gl2.h>

using namespace engine;

namespace {
// Black is also what an empty part of the frame shows, so in these tests it mostly means that
// nothing was drawn there.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlack(0, 0, 0, 255), kWhite(255, 255, 255, 255);
}

class RendererTest : public GLTestFixture {
protected:
    // Goes through a file and the cache, so the texture is packed unless packing has been turned
    // off. The result can be null, which is why the callers check it first.
    Texture2D* solidTexture(const std::string& name, Color4B c) {
        std::vector<std::uint8_t> rgba(8 * 8 * 4);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = c.r, rgba[i + 1] = c.g, rgba[i + 2] = c.b, rgba[i + 3] = c.a;
        }
        return TextureCache::getInstance()->addImage(writePng(name, 8, 8, rgba));
    }
};

TEST_F(RendererTest, ClippingNodeCutsItsChildrenAtItsRectangle) {
    ClippingRectNode* clip = ClippingRectNode::create(Size(20, 20));
    clip->setPosition(Point(10, 10)); // clips to 10..30
    // Larger than the clip, so black pixels beyond the box come from the clipping and not from the
    // end of the layer.
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 64, 64));
    m_scene->addChild(clip);
    drawFrame();
    // The box includes its lower edge and excludes its upper one: pixels 10 and 29 are inside, 9
    // and 30 are not.
    EXPECT_TRUE(colorNear(pixel(10, 10), kRed));
    EXPECT_TRUE(colorNear(pixel(29, 29), kRed));
    EXPECT_TRUE(colorNear(pixel(9, 20), kBlack));
    EXPECT_TRUE(colorNear(pixel(30, 20), kBlack));
    EXPECT_TRUE(colorNear(pixel(20, 30), kBlack));
    EXPECT_TRUE(colorNear(pixel(50, 50), kBlack));
    // The renderer's own record and the view's state both have to be off again, or whatever is
    // drawn next would be cut.
    EXPECT_FALSE(Renderer::getInstance()->isScissorActive());
    EXPECT_FALSE(m_view->isScissorEnabled());

    // The same layer now reaches 10..74, so the pixel that was clipped before turns red.
    clip->setClippingEnabled(false);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(50, 50), kRed));
}

TEST_F(RendererTest, NestedClipsIntersectAndRestoreTheEnclosingBox) {
    ClippingRectNode* outer = ClippingRectNode::create(Size(40, 40)); // 0..40
    ClippingRectNode* inner = ClippingRectNode::create(Size(40, 40));
    inner->setPosition(Point(20, 20)); // 20..60, intersected: 20..40
    inner->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 64, 64));
    outer->addChild(inner);
    // drawn after the inner clip ends: clipped by the outer box again
    LayerColor* after = LayerColor::create(Color4B(0, 255, 0, 255), 10, 64);
    after->setPosition(Point(0, 0));
    outer->addChild(after, 1);
    m_scene->addChild(outer);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(25, 25), kRed));
    EXPECT_TRUE(colorNear(pixel(39, 39), kRed));
    EXPECT_TRUE(colorNear(pixel(45, 45), kBlack)); // inside inner, outside outer
    EXPECT_TRUE(colorNear(pixel(15, 25), kBlack)); // inside outer, outside inner
    EXPECT_TRUE(colorNear(pixel(5, 30), kGreen));
    EXPECT_TRUE(colorNear(pixel(5, 45), kBlack)); // the green strip is cut at 40

    // Disjoint boxes draw nothing.
    inner->setPosition(Point(45, 45));
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(50, 50), kBlack));
    EXPECT_TRUE(colorNear(pixel(30, 30), kBlack));
}

TEST_F(RendererTest, ScissorInPointsGoesThroughTheDesignScale) {
    // GL takes the scissor box in pixels, while nodes are placed in points, so both edges need the
    // scale: 8 * 2 = 16 and (8 + 8) * 2 = 32.
    m_view->setDesignResolutionSize(32, 32, ResolutionPolicy::ExactFit); // 2 pixels per point
    ClippingRectNode* clip = ClippingRectNode::create(Size(8, 8));
    clip->setPosition(Point(8, 8)); // pixels 16..32
    clip->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 32, 32));
    m_scene->addChild(clip);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(16, 16), kWhite));
    EXPECT_TRUE(colorNear(pixel(31, 31), kWhite));
    EXPECT_TRUE(colorNear(pixel(15, 20), kBlack));
    EXPECT_TRUE(colorNear(pixel(32, 20), kBlack));
}

TEST_F(RendererTest, DrawNodeSegmentsAndDots) {
    DrawNode* node = DrawNode::create();
    // The radius of 8 reaches from 32 to 48, so pixel 33 is covered and 49 is not. Pixel 46, 46
    // lies 6.5 off on both axes, about 9.2 from the centre, and stays black.
    node->drawDot(Point(40, 40), 8, Color4F(1, 0, 0, 1));
    // The radius of 2 covers rows 8..12 around y 10, so row 11 is green and row 13 is not. The
    // round end adds the same 2 pixels past x 50, which takes in 51 but not 54.
    node->drawSegment(Point(5, 10), Point(50, 10), 2, Color4F(0, 1, 0, 1));
    node->drawSegment(Point(10, 20), Point(10, 50), 3, Color4F(0, 0, 1, 0.5f));
    m_scene->addChild(node);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(40, 40), kRed));
    EXPECT_TRUE(colorNear(pixel(46, 40), kRed));
    EXPECT_TRUE(colorNear(pixel(40, 33), kRed));
    EXPECT_TRUE(colorNear(pixel(49, 40), kBlack));
    EXPECT_TRUE(colorNear(pixel(46, 46), kBlack)); // outside the circle, inside its box
    EXPECT_TRUE(colorNear(pixel(25, 10), kGreen));
    EXPECT_TRUE(colorNear(pixel(25, 11), kGreen));
    EXPECT_TRUE(colorNear(pixel(25, 13), kBlack));
    EXPECT_TRUE(colorNear(pixel(51, 10), kGreen)); // round end
    EXPECT_TRUE(colorNear(pixel(54, 10), kBlack));
    EXPECT_TRUE(colorNear(pixel(10, 35), Color4B(0, 0, 128, 255))); // half-transparent blue over black
    // All of it is one batch of triangles.
    EXPECT_EQ(drawCalls(), 1u);

    // The node stays in the scene, so the next frame shows that a node without triangles draws
    // nothing.
    node->clear();
    EXPECT_EQ(node->getTriangleCount(), 0u);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(40, 40), kBlack));
}

TEST_F(RendererTest, DrawNodePolygonFillAndBorder) {
    DrawNode* node = DrawNode::create();
    const Point square[4] = {Point(10, 10), Point(10, 40), Point(40, 40), Point(40, 10)};
    // The border radius of 2 applies on both sides of an edge: around x 10 it covers 8..12, so
    // pixel 8 is red although the polygon starts at 10.
    node->drawPolygon(square, 4, Color4F(1, 1, 1, 1), 2, Color4F(1, 0, 0, 1));
    m_scene->addChild(node);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(25, 25), kWhite));
    EXPECT_TRUE(colorNear(pixel(25, 40), kRed));
    EXPECT_TRUE(colorNear(pixel(8, 25), kRed)); // the border reaches outside the edge
    EXPECT_TRUE(colorNear(pixel(5, 25), kBlack));
}

TEST_F(RendererTest, BatchesConsecutiveQuadsOfOneTexture) {
    // With packing on, the two files could share a page and so a batch, and the counts below would
    // not hold.
    TextureCache::getInstance()->setPackingEnabled(false); // each file a texture of its own
    Texture2D* a = solidTexture("a.png", Color4B(255, 0, 0, 255));
    Texture2D* b = solidTexture("b.png", Color4B(0, 255, 0, 255));
    ASSERT_TRUE(a && b);
    spriteAt(a, 8, 8);
    spriteAt(a, 24, 8);
    drawFrame();
    EXPECT_EQ(drawCalls(), 1u);
    EXPECT_TRUE(colorNear(pixel(8, 8), kRed));
    EXPECT_TRUE(colorNear(pixel(24, 8), kRed));

    spriteAt(b, 40, 8);
    spriteAt(b, 56, 8);
    drawFrame();
    EXPECT_EQ(drawCalls(), 2u); // A A B B

    // This sprite has the texture of the first batch but is drawn after the green ones. Joining
    // the earlier batch would change the order, so it takes a third call.
    spriteAt(a, 8, 40); // A A B B A
    drawFrame();
    EXPECT_EQ(drawCalls(), 3u);
    EXPECT_TRUE(colorNear(pixel(56, 8), kGreen));
    EXPECT_TRUE(colorNear(pixel(8, 40), kRed));
}

TEST_F(RendererTest, BlendFunctionAndShaderChangesSplitBatches) {
    Texture2D* a = solidTexture("a.png", Color4B(255, 0, 0, 255));
    ASSERT_NE(a, nullptr);
    spriteAt(a, 8, 8);
    // The texture is the same for these sprites; the blend function alone separates the first from
    // the two additive ones, which share a call.
    spriteAt(a, 24, 8)->setBlendFunc(BlendFunc::additive());
    spriteAt(a, 40, 8)->setBlendFunc(BlendFunc::additive());
    drawFrame();
    EXPECT_EQ(drawCalls(), 2u);

    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 8, 8);
    layer->setPosition(Point(50, 50));
    m_scene->addChild(layer);
    // Matches the earlier additive sprites in texture and blend function, but the layer drawn in
    // between has ended their batch.
    spriteAt(a, 56, 8)->setBlendFunc(BlendFunc::additive());
    drawFrame();
    EXPECT_EQ(drawCalls(), 4u); // sprites, additive sprites, layer, additive sprite
}

TEST_F(RendererTest, ScreenshotIsWrittenAsPng) {
    m_scene->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 32, 64)); // left half green
    drawFrame();
    const std::string path = std::string(std::getenv("LB_WRITABLE_DIR")) + "/shot.png";
    ASSERT_TRUE(m_view->saveScreenshot(path));
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageFile(path));
    EXPECT_EQ(image->getWidth(), kWidth);
    EXPECT_EQ(image->getHeight(), kHeight);
    // pixelAt packs a pixel as RGBA with red in the highest byte, so 0x00ff00ff is opaque green.
    EXPECT_EQ(image->pixelAt(0, 0), 0x00ff00ffu);
    EXPECT_EQ(image->pixelAt(63, 63), 0x000000ffu);
    // A path that can't be written is reported through the return value.
    EXPECT_FALSE(m_view->saveScreenshot("/nonexistent-dir/shot.png"));

    // Requested: written from the next frame, before its buffers are swapped.
    const std::string next = std::string(std::getenv("LB_WRITABLE_DIR")) + "/next.png";
    m_view->requestScreenshot(next);
    EXPECT_TRUE(m_view->isScreenshotPending());
    // Added after the request, yet expected in the picture: the request is answered by the next
    // frame and not with what is on the screen now.
    m_scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 64, 32)); // lower half red
    drawFrame();
    EXPECT_FALSE(m_view->isScreenshotPending());
    EXPECT_TRUE(m_view->lastScreenshotSucceeded());
    Image* written = Image::create();
    ASSERT_TRUE(written->initWithImageFile(next));
    // Image rows count from the top. Row 0 is thus the untouched upper half, still green, and row
    // 63 the lower half that has just turned red.
    EXPECT_EQ(written->pixelAt(0, 0), 0x00ff00ffu);
    EXPECT_EQ(written->pixelAt(0, 63), 0xff0000ffu);
}

TEST_F(RendererTest, TexturesSurviveARecreatedContext) {
    Texture2D* a = solidTexture("a.png", Color4B(255, 0, 0, 255));
    ASSERT_NE(a, nullptr);
    spriteAt(a, 16, 16);
    drawFrame();
    ASSERT_TRUE(colorNear(pixel(16, 16), kRed));
    // A new context knows none of the old GL names. Nothing is loaded again by the test itself;
    // the sprite already in the scene has to draw as before.
    ASSERT_TRUE(m_view->recreateContext());
    EXPECT_NE(a->getName(), 0u);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(16, 16), kRed));
}

TEST_F(RendererTest, ScissorStartsAndEndsBetweenQuadsOfOneTexture) {
    Texture2D* a = solidTexture("a.png", Color4B(255, 0, 0, 255));
    ASSERT_NE(a, nullptr);
    spriteAt(a, 8, 40); // before the clip: 4..12 x 36..44
    ClippingRectNode* clip = ClippingRectNode::create(Size(6, 6));
    clip->setPosition(Point(20, 20)); // clips to 20..26
    Sprite* inside = Sprite::createWithTexture(a);
    inside->setPosition(Point(0, 0)); // the clip's origin: 16..24 in the world, cut to 20..24
    clip->addChild(inside);
    m_scene->addChild(clip);
    spriteAt(a, 40, 40); // after the clip: 36..44
    drawFrame();
    // Quads waiting when the scissor changes have to be drawn under the old setting. Merged into
    // one call, these three sprites would all be clipped or none of them.
    EXPECT_EQ(drawCalls(), 3u); // the same texture, split by the scissor changes
    EXPECT_TRUE(colorNear(pixel(5, 37), kRed));
    EXPECT_TRUE(colorNear(pixel(11, 43), kRed));
    EXPECT_TRUE(colorNear(pixel(21, 21), kRed));
    // Inside the middle sprite's 16..24 but below the clip's edge at 20.
    EXPECT_TRUE(colorNear(pixel(17, 17), kBlack));
    EXPECT_TRUE(colorNear(pixel(37, 37), kRed));
    EXPECT_TRUE(colorNear(pixel(43, 43), kRed));
}

TEST_F(RendererTest, ANewerViewKeepsDrawingWhenTheOlderOneGoes) {
    Texture2D* a = solidTexture("a.png", Color4B(255, 0, 0, 255));
    ASSERT_NE(a, nullptr);
    spriteAt(a, 16, 16);
    Retained<GLViewSDL> newer(GLViewSDL::create("newer", kWidth, kHeight));
    ASSERT_TRUE(newer);
    // The director gets the newer view before m_view drops the older one, so it has a view to draw
    // with throughout.
    Director::getInstance()->setOpenGLView(newer);
    m_view = newer; // the older view and its context go away now
    m_scene->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 8, 8));
    drawFrame();
    // The red sprite's texture was loaded under the older view, so this pixel shows that the
    // texture outlived it.
    EXPECT_TRUE(colorNear(pixel(16, 16), kRed));
    EXPECT_TRUE(colorNear(pixel(4, 4), kGreen));
    EXPECT_TRUE(colorNear(pixel(40, 40), kBlack));
}

// A small scene of everything the renderer draws, written as a PNG (to $LB_SAMPLE_PNG when set,
// for looking at it).
class SampleSceneTest : public GLTestFixture {
protected:
    // gtest constructs the fixture before it calls SetUp, so the frame size is in place by then.
    SampleSceneTest() {
        kWidth = 240;
        kHeight = 160;
    }
};

TEST_F(SampleSceneTest, RendersToPng) {
    m_view->setDesignResolutionSize(480, 320, ResolutionPolicy::NoBorder);
    m_scene->addChild(LayerColor::create(Color4B(40, 90, 160, 255), 480, 320));
    FileUtils::getInstance()->addSearchPath(LB_TEST_FIXTURES);
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("render/sheet.plist"));
    const char* names[3] = {"a.png", "b.png", "c.png"};
    for (int i = 0; i < 3; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName(names[i]);
        s->setScale(4);
        s->setPosition(Point(80 + i * 100.0f, 240));
        s->setRotation(i * 15.0f);
        m_scene->addChild(s);
    }
    DrawNode* graph = DrawNode::create();
    const Point box[4] = {Point(40, 40), Point(40, 180), Point(440, 180), Point(440, 40)};
    // Border radius 0, so the box ends exactly at its corners.
    graph->drawPolygon(box, 4, Color4F(1, 1, 1, 1), 0, Color4F(1, 1, 1, 1));
    for (int i = 0; i < 5; ++i) graph->drawSegment(Point(40, 40 + i * 35.0f), Point(440, 40 + i * 35.0f), 1, Color4F(0.6f, 0.6f, 0.6f, 1));
    const float ys[5] = {60, 120, 90, 160, 140};
    // Five values give four segments, hence the i + 1 in the condition. The dots come afterwards
    // and cover the joints.
    for (int i = 0; i + 1 < 5; ++i) graph->drawSegment(Point(60 + i * 90.0f, ys[i]), Point(60 + (i + 1) * 90.0f, ys[i + 1]), 3, Color4F(0, 0, 0, 1));
    for (int i = 0; i < 5; ++i) graph->drawDot(Point(60 + i * 90.0f, ys[i]), 8, Color4F(1, 0, 0, 1));
    m_scene->addChild(graph);
    ClippingRectNode* clip = ClippingRectNode::create(Size(60, 60));
    clip->setPosition(Point(400, 200));
    Sprite* big = Sprite::createWithSpriteFrameName("a.png");
    big->setScale(8);
    big->setOpacity(160);
    clip->addChild(big);
    m_scene->addChild(clip);
    drawFrame();
    const char* out = std::getenv("LB_SAMPLE_PNG");
    const std::string path = out ? std::string(out) : std::string(std::getenv("LB_WRITABLE_DIR")) + "/sample.png";
    ASSERT_TRUE(m_view->saveScreenshot(path));
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageFile(path));
    EXPECT_EQ(image->getWidth(), 240);
    // (the visible canvas is 480 x 320 on 240 x 160: half a pixel per point)
    EXPECT_TRUE(colorNear(pixel(5, 5), Color4B(40, 90, 160, 255)));
    // Pixel 120, 40 is point 240, 80: in the white box, above the grid line at 75 and below the
    // dot, which reaches down to 82.
    EXPECT_TRUE(colorNear(pixel(120, 40), Color4B(255, 255, 255, 255)));
}

namespace {
// Draws the debug rectangle of its content: fill, then an opaque red outline.
class DebugRectNode : public Node {
public:
    static DebugRectNode* create(const Color4F& fill) {
        auto* node = new DebugRectNode();
        node->init();
        node->m_fill = fill;
        node->autorelease();
        return node;
    }
    // Corners are given in the node's own space, and the draw transform carries them into the
    // world, so position and scale act on fill and outline alike. The outline is drawn second so
    // that the fill doesn't cover it.
    void draw() override {
        const Size& s = getContentSize();
        Renderer::getInstance()->drawSolidRect(Point(), Point(s.width, s.height), m_fill, getDrawTransform());
        Renderer::getInstance()->drawRect(Point(), Point(s.width, s.height), Color4F(1, 0, 0, 1), getDrawTransform());
    }
    Color4F m_fill;
};
} // namespace

TEST_F(RendererTest, DebugRectangleFillsAndOutlinesTheContent) {
    DebugRectNode* clear = DebugRectNode::create(Color4F(0, 0, 0, 0));
    clear->setContentSize(Size(20, 20));
    clear->setPosition(Point(10, 10)); // 10..30
    m_scene->addChild(clear);
    DebugRectNode* filled = DebugRectNode::create(Color4F(0, 1, 0, 1));
    filled->setContentSize(Size(10, 10));
    filled->setPosition(Point(40, 40));
    m_scene->addChild(filled);
    drawFrame();
    // Transparent fill: only the outline shows, on the rectangle's outermost pixels.
    EXPECT_TRUE(colorNear(pixel(10, 20), kRed));
    EXPECT_TRUE(colorNear(pixel(29, 20), kRed));
    EXPECT_TRUE(colorNear(pixel(20, 10), kRed));
    EXPECT_TRUE(colorNear(pixel(20, 29), kRed));
    EXPECT_TRUE(colorNear(pixel(10, 10), kRed));
    EXPECT_TRUE(colorNear(pixel(20, 20), kBlack));
    EXPECT_TRUE(colorNear(pixel(11, 20), kBlack));
    EXPECT_TRUE(colorNear(pixel(9, 20), kBlack));
    EXPECT_TRUE(colorNear(pixel(30, 20), kBlack));
    EXPECT_TRUE(colorNear(pixel(45, 45), kGreen));
    // The outline replaces the outermost pixels of the fill: 40 is red where 45 is green.
    EXPECT_TRUE(colorNear(pixel(40, 45), kRed));

    // The rectangle follows the node's transform.
    clear->setScale(2); // 10..50
    filled->setVisible(false);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(49, 30), kRed));
    EXPECT_TRUE(colorNear(pixel(29, 20), kBlack));
}

TEST_F(RendererTest, CascadedOpacityReachesSprites) {
    Texture2D* white = solidTexture("white.png", Color4B(255, 255, 255, 255));
    ASSERT_NE(white, nullptr);
    NodeRGBA* parent = NodeRGBA::create();
    // Both kinds of cascade are switched on explicitly, since the sprite's own colour and opacity
    // are never touched here.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    m_scene->addChild(parent);
    Sprite* sprite = Sprite::createWithTexture(white);
    sprite->setPosition(Point(32, 32));
    parent->addChild(sprite);
    parent->setOpacity(128);
    parent->setColor(Color3B{255, 0, 255});
    drawFrame();
    // A white texture shows the tint itself: red and blue at 255 with opacity 128 over black give
    // 128, and green stays 0.
    EXPECT_TRUE(colorNear(pixel(32, 32), Color4B(128, 0, 128, 255)));
}

TEST_F(RendererTest, AliasAndAntiAliasFiltering) {
    const std::uint8_t rgba[8] = {0, 0, 0, 255, 255, 255, 255, 255}; // black | white
    Retained<Texture2D> texture(new Texture2D());
    texture->release();
    ASSERT_TRUE(texture->initWithData(rgba, 2, 1));
    EXPECT_TRUE(texture->isAntiAlias());
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setScaleX(16); // 32 pixels wide: texel centres at x 8 and 24
    sprite->setScaleY(8);
    m_scene->addChild(sprite);
    drawFrame();
    // The middle of pixel 16 is at 16.5, so linear filtering gives (16.5 - 8) / 16 = 0.53 of
    // white, about 135. The wide range leaves room for differences in GL precision.
    const int smooth = pixel(16, 4).r;
    EXPECT_GT(smooth, 100);
    EXPECT_LT(smooth, 160);
    texture->setAliasTexParameters();
    EXPECT_FALSE(texture->isAntiAlias());
    drawFrame();
    // With nearest filtering the step falls exactly between 15 and 16, where the first texel's 16
    // pixels end.
    EXPECT_TRUE(colorNear(pixel(15, 4), kBlack));
    EXPECT_TRUE(colorNear(pixel(16, 4), kWhite));
}

TEST_F(RendererTest, ClippingUnderABorderlessCanvasUsesTheViewport) {
    // A 32 x 64 canvas on a 64 x 64 frame without borders: 2 pixels per point, 32 pixels of the
    // canvas cut off below and above.
    m_view->setDesignResolutionSize(32, 64, ResolutionPolicy::NoBorder);
    ClippingRectNode* clip = ClippingRectNode::create(Size(8, 8));
    clip->setPosition(Point(4, 20)); // pixels x 8..24, y 40-32 = 8..24
    clip->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 32, 64));
    m_scene->addChild(clip);
    drawFrame();
    // Without the viewport's offset of -32 the box would start at y 40, and both of these pixels
    // would be black.
    EXPECT_TRUE(colorNear(pixel(8, 8), kWhite));
    EXPECT_TRUE(colorNear(pixel(23, 23), kWhite));
    EXPECT_TRUE(colorNear(pixel(7, 8), kBlack));
    EXPECT_TRUE(colorNear(pixel(16, 7), kBlack));
    EXPECT_TRUE(colorNear(pixel(24, 16), kBlack));
    EXPECT_TRUE(colorNear(pixel(16, 24), kBlack));
}

TEST_F(RendererTest, ViewReportsItsSurface) {
    EXPECT_TRUE(m_view->isOpenGLReady());
    EXPECT_EQ(m_view->getFrameSize(), Size(kWidth, kHeight));
    EXPECT_NE(m_view->getWindow(), nullptr);
    // A surface without width can't be made, and create answers with null instead of a view.
    EXPECT_EQ(GLViewSDL::create("bad", 0, 10), nullptr);
    EXPECT_FALSE(m_view->isEnded());
    Director::getInstance()->end();
    // The view is checked after one more turn of the main loop, not directly after end().
    Director::getInstance()->mainLoop(0);
    EXPECT_TRUE(m_view->isEnded());
}

TEST_F(RendererTest, DefaultStateIsRestoredThroughTheDirector) {
    Texture2D* a = solidTexture("a.png", Color4B(255, 0, 0, 128));
    ASSERT_NE(a, nullptr);
    spriteAt(a, 16, 16);
    drawFrame();
    // Someone else's GL work between frames.
    glBlendFunc(GL_ZERO, GL_ONE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    Director::getInstance()->setGLDefaultValues();
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    // The default pair is the one for premultiplied alpha, where the colour already contains its
    // alpha and is added unscaled.
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    drawFrame();
    // The file holds straight alpha: red 255 at alpha 128 becomes 128 when multiplied, and the
    // black behind adds nothing.
    EXPECT_TRUE(colorNear(pixel(16, 16), Color4B(128, 0, 0, 255)));
}

TEST_F(RendererTest, MaxTextureSizeComesFromGL) {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    EXPECT_GT(size, 0);
    EXPECT_EQ(Configuration::getInstance()->getMaxTextureSize(), size);
    // A texture wider than that is refused.
    std::vector<std::uint8_t> row(std::size_t(size + 1) * 4, 255);
    Retained<Texture2D> tooWide(new Texture2D());
    tooWide->release();
    EXPECT_FALSE(tooWide->initWithData(row.data(), size + 1, 1));
    // The refused texture has no GL name, so nothing was left behind in GL.
    EXPECT_EQ(tooWide->getName(), 0u);
    EXPECT_FALSE(tooWide->initWithData(row.data(), 0, 1));
    EXPECT_FALSE(tooWide->initWithData(nullptr, 1, 1));
}

TEST_F(RendererTest, TexturesMadeFromDataSurviveARecreatedContext) {
    const std::uint8_t green[4 * 4 * 4] = {
#define G 0, 255, 0, 255
        G, G, G, G, G, G, G, G, G, G, G, G, G, G, G, G
#undef G
    };
    Retained<Texture2D> texture(new Texture2D());
    texture->release();
    // Four pixels a side are given a content size of 8, so the sprite covers 28..36 and pixel 35
    // is still inside.
    ASSERT_TRUE(texture->initWithData(green, 4, 4, Size(8, 8)));
    EXPECT_EQ(texture->getContentSize(), Size(8, 8));
    spriteAt(texture, 32, 32);
    // No file stands behind this texture, so its pixels can't be read from disk again once the
    // context has been recreated.
    ASSERT_TRUE(m_view->recreateContext());
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(32, 32), kGreen));
    EXPECT_TRUE(colorNear(pixel(35, 35), kGreen));
}

namespace {
// Clips its drawing through the GL view directly, as a clipping scene does.
class ViewClippedNode : public Node {
public:
    static ViewClippedNode* create() {
        auto* node = new ViewClippedNode();
        node->init();
        node->autorelease();
        return node;
    }
    void visit(const AffineTransform& parentToWorld) override {
        GLView* view = Director::getInstance()->getOpenGLView();
        // The node's own transform comes first and the parent's second, which takes the content
        // rectangle into world points, the unit the scissor call below expects.
        const Rect box = nodeToParentTransform().concat(parentToWorld).applyToRect(Rect(Point(), getContentSize()));
        view->setScissorEnabled(true);
        view->setScissorInPoints(box.origin.x, box.origin.y, box.size.width, box.size.height);
        // The children are drawn inside this call, so the scissor has to be on before it and may
        // go off only after it.
        Node::visit(parentToWorld);
        view->setScissorEnabled(false);
    }
};
} // namespace

TEST_F(RendererTest, RendererClipsNestInsideAScissorSetOnTheView) {
    ViewClippedNode* scene = ViewClippedNode::create();
    scene->setContentSize(Size(32, 64)); // left half
    ClippingRectNode* clip = ClippingRectNode::create(Size(32, 32));
    // The clip covers x 16..48 and the view's box 0..32, so what is left is 16..32: pixel 20 is
    // drawn and pixel 40 is not.
    clip->setPosition(Point(16, 0));
    clip->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 64, 64));
    scene->addChild(clip);
    // Order 1 draws this strip after the clip. Being 64 wide, it would reach pixel 40 if ending
    // the clip had switched the scissor off instead of bringing back the view's box.
    scene->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 64, 16), 1); // after the inner clip
    m_scene->addChild(scene);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(20, 20), kWhite));
    EXPECT_TRUE(colorNear(pixel(40, 20), kBlack)); // inside the inner clip, outside the view's box
    EXPECT_TRUE(colorNear(pixel(10, 20), kBlack));
    EXPECT_TRUE(colorNear(pixel(5, 8), kGreen));   // the view's box is back after the pop
    EXPECT_TRUE(colorNear(pixel(40, 8), kBlack));
    // The node turned the scissor off after its visit, so nothing carries over into the next
    // frame.
    EXPECT_FALSE(m_view->isScissorEnabled());
}
