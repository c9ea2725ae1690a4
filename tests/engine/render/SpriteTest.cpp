/*
 * Renders sprites into a small frame and compares single pixels read back from it with expected
 * colours, alongside checks of sizes, quad corners and failed creation. The usual path is to write
 * a PNG of four coloured quadrants, create a sprite from it, place it in the fixture's scene and
 * draw a frame; pixels are read only after that draw. Coordinates count upward from the
 * bottom-left, so the top of the image is found at the larger y.
 */
#include "tests/support/GLTestFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"

using namespace engine;

namespace {
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255),
    kBlack(0, 0, 0, 255);
}

class SpriteTest : public GLTestFixture {
protected:
    // A failure here is only recorded, because ASSERT_* returns without a value and cannot be used
    // in a function that returns a pointer. Callers therefore repeat the null check with ASSERT_NE
    // before using the sprite.
    Sprite* quadrantSprite() {
        const std::string path = writePng("quadrants.png", 16, 16, quadrants(16, 16));
        Sprite* sprite = Sprite::create(path);
        EXPECT_NE(sprite, nullptr);
        return sprite;
    }
};

TEST_F(SpriteTest, DrawsItsImageAroundItsPosition) {
    Sprite* sprite = quadrantSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    sprite->setPosition(Point(20, 30)); // anchor (0.5, 0.5): covers x 12..28, y 22..38
    m_scene->addChild(sprite);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(15, 35), kRed));   // image top-left
    EXPECT_TRUE(colorNear(pixel(25, 35), kGreen)); // top-right
    EXPECT_TRUE(colorNear(pixel(15, 25), kBlue));  // bottom-left
    EXPECT_TRUE(colorNear(pixel(25, 25), kWhite)); // bottom-right
    EXPECT_TRUE(colorNear(pixel(12, 22), kBlue));  // first pixel inside
    EXPECT_TRUE(colorNear(pixel(11, 25), kBlack)); // just outside, each side
    EXPECT_TRUE(colorNear(pixel(28, 25), kBlack));
    EXPECT_TRUE(colorNear(pixel(25, 21), kBlack));
    EXPECT_TRUE(colorNear(pixel(25, 38), kBlack));
}

TEST_F(SpriteTest, ColourAndTransformApply) {
    Sprite* sprite = quadrantSprite();
    ASSERT_NE(sprite, nullptr);
    // With the anchor at the corner, scaling grows the sprite up and to the right only: 8 + 16 * 2
    // = 40.
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(Point(8, 8));
    sprite->setScale(2); // covers 8..40
    sprite->setColor(Color3B{255, 0, 0});
    m_scene->addChild(sprite);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(10, 10), Color4B(0, 0, 0, 255)));   // blue * red tint
    // The black results equal the background, so it is the two red ones that show the doubled
    // sprite reaching its far edges.
    EXPECT_TRUE(colorNear(pixel(38, 10), Color4B(255, 0, 0, 255))); // white * red tint
    EXPECT_TRUE(colorNear(pixel(38, 38), Color4B(0, 0, 0, 255)));   // green * red
    EXPECT_TRUE(colorNear(pixel(10, 38), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(41, 20), kBlack));
}

// The colours are those expected on screen after the flips, not those stored in the image.
struct FlipCase {
    bool flipX, flipY;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

class SpriteFlipTest : public SpriteTest, public ::testing::WithParamInterface<FlipCase> {};

// Samples lie 4 pixels either side of the centre (32 - 4 = 28, 32 + 4 = 36), one per quadrant. A
// flip about anything but the centre would move the image into the black samples at x 23 or 40.
TEST_P(SpriteFlipTest, MirrorsInsideTheSameRectangle) {
    const FlipCase& c = GetParam();
    Sprite* sprite = quadrantSprite();
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(Point(32, 32)); // 24..40
    sprite->setFlipX(c.flipX);
    sprite->setFlipY(c.flipY);
    m_scene->addChild(sprite);
    drawFrame();
    EXPECT_EQ(sprite->getPosition(), Point(32, 32));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    EXPECT_TRUE(colorNear(pixel(28, 36), c.topLeft));
    EXPECT_TRUE(colorNear(pixel(36, 36), c.topRight));
    EXPECT_TRUE(colorNear(pixel(28, 28), c.bottomLeft));
    EXPECT_TRUE(colorNear(pixel(36, 28), c.bottomRight));
    EXPECT_TRUE(colorNear(pixel(23, 28), kBlack));
    EXPECT_TRUE(colorNear(pixel(40, 28), kBlack));
}

// flipX swaps the columns, so red, green over blue, white becomes green, red over white, blue;
// flipY swaps the rows.
INSTANTIATE_TEST_SUITE_P(Flips, SpriteFlipTest,
                         ::testing::Values(FlipCase{false, false, kRed, kGreen, kBlue, kWhite},
                                           FlipCase{true, false, kGreen, kRed, kWhite, kBlue},
                                           FlipCase{false, true, kBlue, kWhite, kRed, kGreen},
                                           FlipCase{true, true, kWhite, kBlue, kGreen, kRed}));

TEST_F(SpriteTest, PremultipliedBlendingOverAColourLayer) {
    // Left half: straight (255, 0, 0, 128), premultiplied at load to (128, 0, 0, 128).
    // Right half: opaque white drawn at opacity 128 (vertex colour 128, 128, 128, 128).
    std::vector<std::uint8_t> rgba(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &rgba[(y * 16 + x) * 4];
            if (x < 8) {
                p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 128;
            } else {
                p[0] = 255, p[1] = 255, p[2] = 255, p[3] = 255;
            }
        }
    }
    const std::string path = writePng("half.png", 16, 16, rgba);
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 64, 64);
    // Added before the sprites so that it lies beneath them and gives both blends a blue
    // destination.
    m_scene->addChild(layer);
    Sprite* left = Sprite::create(path, Rect(0, 0, 8, 16));
    Sprite* right = Sprite::create(path, Rect(8, 0, 8, 16));
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(left->getTexture()->hasPremultipliedAlpha());
    // Pixels and blend function have to agree: multiplying by alpha again while blending would
    // turn the red of 128 into about 64.
    EXPECT_EQ(left->getBlendFunc(), BlendFunc::alphaPremultiplied());
    left->setPosition(Point(16, 32));
    right->setPosition(Point(48, 32));
    right->setOpacity(128);
    // For a premultiplied texture the opacity has to scale the colour channels as well as alpha:
    // 255 * 128 / 255 = 128 in all four.
    EXPECT_EQ(right->quadColor(), Color4B(128, 128, 128, 128));
    m_scene->addChild(left);
    m_scene->addChild(right);
    drawFrame();
    // result = src + dst * (1 - src alpha): blue 255 * 127/255 = 127
    EXPECT_TRUE(colorNear(pixel(16, 32), Color4B(128, 0, 127, 255)));
    // Blue adds up to 128 + 127 = 255, while red and green get nothing from the layer and stay at
    // 128.
    EXPECT_TRUE(colorNear(pixel(48, 32), Color4B(128, 128, 255, 255)));
    EXPECT_TRUE(colorNear(pixel(2, 2), kBlue)); // the layer alone
}

TEST_F(SpriteTest, ChangingTheContentSizeKeepsTheImage) {
    Sprite* sprite = quadrantSprite();
    ASSERT_NE(sprite, nullptr);
    const V3F_C4B_T2F_Quad before = sprite->getQuad();
    sprite->setContentSize(Size(48, 16));
    // The two flips cancel out, but each is an occasion to recompute the quad. Corners taken from
    // the content size would then span 48 instead of the image's 16.
    sprite->setFlipX(true);
    sprite->setFlipX(false);
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.x, before.bl.vertices.x);
    EXPECT_FLOAT_EQ(sprite->getQuad().tr.vertices.x, before.tr.vertices.x);
    EXPECT_EQ(sprite->getContentSize(), Size(48, 16));
}

TEST_F(SpriteTest, ContentSizeFollowsTheContentScaleFactor) {
    // Two pixels per point from here on, so the 16 x 8 image measures 8 x 4 points.
    Director::getInstance()->setContentScaleFactor(2.0f);
    const std::string path = writePng("wide.png", 16, 8, std::vector<std::uint8_t>(16 * 8 * 4, 255));
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 16);
    EXPECT_EQ(texture->getPixelsHigh(), 8);
    EXPECT_EQ(texture->getContentSize(), Size(8, 4));
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(16, 8));
    Sprite* sprite = Sprite::createWithTexture(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    // Half the image in points is half of it in pixels too.
    Sprite* part = Sprite::createWithTexture(texture, Rect(0, 0, 4, 4));
    // The bottom-right corner is at 4 / 8 = 0.5 across and 4 / 4 = 1.0 down, as v runs downward
    // from the top of the image.
    EXPECT_FLOAT_EQ(part->getQuad().br.texCoords.u, 0.5f);
    EXPECT_FLOAT_EQ(part->getQuad().br.texCoords.v, 1.0f);
}

TEST_F(SpriteTest, DesignResolutionScalesToTheFrame) {
    // Each design point becomes two pixels, so the sprite's edges at 8 and 8 + 16 = 24 points fall
    // on pixels 16 and 48.
    m_view->setDesignResolutionSize(32, 32, ResolutionPolicy::ExactFit);
    Sprite* sprite = quadrantSprite(); // 16 x 16 points = 32 x 32 pixels
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(Point(8, 8)); // pixels 16..48
    m_scene->addChild(sprite);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(17, 17), kBlue));
    EXPECT_TRUE(colorNear(pixel(46, 46), kGreen));
    EXPECT_TRUE(colorNear(pixel(15, 30), kBlack));
    EXPECT_TRUE(colorNear(pixel(48, 30), kBlack));
}

TEST_F(SpriteTest, CreationFailsWithoutAnImage) {
    EXPECT_EQ(Sprite::create(std::string("no/such/file.png")), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("unknown.png"), nullptr);
    // Unlike the failures above, creating a sprite without arguments succeeds, and the result may
    // sit in a scene without a texture.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    m_scene->addChild(empty);
    drawFrame(); // draws nothing, does not crash
    EXPECT_TRUE(colorNear(pixel(32, 32), kBlack));
}
