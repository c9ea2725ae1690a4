/*
 * Checks two kinds of label as scene nodes: LabelTTF, which draws quads from shared glyph pages,
 * and LabelBMFont, whose glyphs are child sprites. Many tests read sizes, quads and line counts
 * straight after create or a setter, so a label has to be up to date without a frame being drawn.
 * Others add labels to the fixture's scene, draw a frame and examine its pixels. Sizes are in
 * points, and a line of DejaVu Sans at 20 points is 24 high. The content scale sits in the shared
 * Director and is set before the labels that depend on it are created.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "tests/support/GLTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

const std::string kFnt = std::string(LB_TEST_FIXTURES) + "/bmfont/blocks.fnt";

// An offscreen 480 x 320 view with a running scene.
class LabelTest : public GLTestFixture {
protected:
    // Set in the constructor, which googletest runs before SetUp, so the size is known when the
    // view is made.
    LabelTest() {
        kWidth = 480;
        kHeight = 320;
    }

    // Draws the scene once and returns the frame's RGBA pixels.
    const std::vector<std::uint8_t>& drawAndRead() {
        drawFrame();
        // Returns a reference to the fixture's buffer, which the next frame overwrites. Tests that
        // keep a frame store it in a value and so get a copy.
        return m_pixels;
    }

    // Columns (pixels, from the left) with bright pixels inside a frame region given in GL
    // points from the bottom left (scale 1).
    std::pair<int, int> inkColumns(const std::vector<std::uint8_t>& frame, Rect region) {
        const int w = kWidth;
        const int h = kHeight;
        // These start values survive if no bright pixel is found. A second value of -1 therefore
        // means "no ink", and callers should check it before using the columns.
        int minX = 1 << 30, maxX = -1;
        for (int y = 0; y < h; ++y) {
            // The frame's rows run from the top while the region counts from the bottom. In a view
            // 320 high, row 0 is at 319 and a region from 20 to 50 covers rows 270 to 299.
            const float glY = static_cast<float>(h - 1 - y);
            if (glY < region.getMinY() || glY >= region.getMaxY()) continue;
            for (int x = static_cast<int>(region.getMinX()); x < static_cast<int>(region.getMaxX()); ++x) {
                // Four bytes per pixel, with + 1 choosing green. The columns are not clamped, so a
                // region must lie within the width of the frame.
                if (frame[(static_cast<std::size_t>(y) * w + x) * 4 + 1] > 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        }
        return {minX, maxX};
    }
};

} // namespace

TEST_F(LabelTest, SizeIsTheRenderedTextOrTheDimensions) {
    LabelTTF* one = LabelTTF::create("Hello", "DejaVuSans.ttf", 20);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getContentSize(), Size(50, 24));
    // Its glyphs are quads of a shared page, inside the label's box.
    ASSERT_NE(one->getTexture(), nullptr);
    // The texture has the side of a whole page and not the size of the text, which shows that the
    // glyphs are shared.
    EXPECT_EQ(one->getTexture()->getPixelsWide(), AtlasPages::kPageSide);
    ASSERT_EQ(one->getGlyphQuads().size(), 5u);
    // The bottom-left and top-right corners are enough to bound an upright quad.
    for (const V3F_C4B_T2F_Quad& q : one->getGlyphQuads()) {
        EXPECT_GE(q.bl.vertices.x, 0);
        EXPECT_GE(q.bl.vertices.y, 0);
        EXPECT_LE(q.tr.vertices.x, 50);
        EXPECT_LE(q.tr.vertices.y, 24);
    }
    EXPECT_EQ(one->getLineCount(), 1);
    EXPECT_EQ(one->getString(), "Hello");
    // No alignment was passed, so this is the default.
    EXPECT_EQ(one->getHorizontalAlignment(), TextAlignment::Center);

    LabelTTF* wrapped = LabelTTF::create("The quick brown fox jumps over the lazy dog", "DejaVuSans.ttf", 20,
                                         Size(100, 0), TextAlignment::Left);
    EXPECT_EQ(wrapped->getContentSize().width, 100);
    EXPECT_GE(wrapped->getLineCount(), 3);
    // With the height left open, the label grows by 24 points for each line.
    EXPECT_EQ(wrapped->getContentSize().height, 24.0f * static_cast<float>(wrapped->getLineCount()));

    LabelTTF* boxed = LabelTTF::create("Hi", "DejaVuSans.ttf", 20, Size(200, 50), TextAlignment::Right,
                                       VerticalTextAlignment::Bottom);
    EXPECT_EQ(boxed->getContentSize(), Size(200, 50));
}

TEST_F(LabelTest, ChangesRenderAgain) {
    LabelTTF* label = LabelTTF::create("Hello", "DejaVuSans.ttf", 20);
    label->setString("Hello\nHello");
    // Two equal lines keep the width of one and double the height.
    EXPECT_EQ(label->getContentSize(), Size(50, 48));
    label->setFontSize(40);
    // Twice the font size gives about twice the 50 points. The bound is a little lower because
    // advances need not scale exactly.
    EXPECT_GT(label->getContentSize().width, 95);
    label->setDimensions(Size(60, 0));
    EXPECT_EQ(label->getContentSize().width, 60);
    // "Hello" is now more than 95 points wide, so it cannot fit into 60. Each of the two lines
    // breaks at least once, which makes four or more.
    EXPECT_GE(label->getLineCount(), 4);
    label->setString("");
    // The given width stays, while the open height falls to 0 because there is no line left.
    EXPECT_EQ(label->getContentSize(), Size(60, 0));
    label->setDimensions(Size());
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);
    // A font that cannot be found falls back to DejaVu Sans.
    label->setFontName("Marker Felt");
    EXPECT_EQ(label->getFontFile(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

TEST_F(LabelTest, ContentScaleRendersMorePixelsForTheSamePoints) {
    // The size is copied before the scale changes, as the reference for the same text below.
    const Size atOne = LabelTTF::create("Sharp", "DejaVuSans.ttf", 20)->getContentSize();
    Director::getInstance()->setContentScaleFactor(2);
    LabelTTF* label = LabelTTF::create("Sharp", "DejaVuSans.ttf", 20);
    // Glyphs are measured in whole pixels at either scale, so the sizes in points agree closely
    // but not exactly.
    EXPECT_NEAR(label->getContentSize().width, atOne.width, 1.5);
    EXPECT_NEAR(label->getContentSize().height, atOne.height, 1.5);
    // Every glyph quad shows two texels per point each way.
    ASSERT_FALSE(label->getGlyphQuads().empty());
    for (const V3F_C4B_T2F_Quad& q : label->getGlyphQuads()) {
        // Texture coordinates run from 0 to 1 over the page, so multiplying by its side gives
        // texels. A glyph 12 texels wide must cover 6 points at this scale.
        const float texelsWide = (q.tr.texCoords.u - q.tl.texCoords.u) * AtlasPages::kPageSide;
        // v grows downwards in the page while y grows upwards in the scene, so top and bottom are
        // subtracted the other way round here than for the vertices.
        const float texelsHigh = (q.bl.texCoords.v - q.tl.texCoords.v) * AtlasPages::kPageSide;
        EXPECT_NEAR(texelsWide, 2 * (q.tr.vertices.x - q.tl.vertices.x), 0.01);
        EXPECT_NEAR(texelsHigh, 2 * (q.tl.vertices.y - q.bl.vertices.y), 0.01);
    }
    // Given dimensions are points and come back unchanged under any scale.
    EXPECT_EQ(LabelTTF::create("x", "DejaVuSans.ttf", 20, Size(64, 32), TextAlignment::Left)->getContentSize(),
              Size(64, 32));
}

TEST_F(LabelTest, AlignmentPlacesTheInkInTheFrame) {
    Scene* scene = m_scene;
    const TextAlignment alignments[] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
    // The boxes are 30 high and start at 20, 60 and 100, so the three regions read below do not
    // overlap. The order of the alignments array decides which label is in which region.
    for (int i = 0; i < 3; ++i) {
        LabelTTF* label = LabelTTF::create("Mid", "DejaVuSans.ttf", 20, Size(200, 30), alignments[i]);
        label->setAnchorPoint(Point(0, 0));
        label->setPosition(Point(100, 20 + 40.0f * static_cast<float>(i)));
        scene->addChild(label);
    }
    const auto frame = drawAndRead();
    const auto left = inkColumns(frame, Rect(100, 20, 200, 30));
    const auto center = inkColumns(frame, Rect(100, 60, 200, 30));
    const auto right = inkColumns(frame, Rect(100, 100, 200, 30));
    ASSERT_GE(left.second, 0) << "the label draws";
    // The boxes reach from 100 to 300. The bounds leave a few pixels for the space that letters
    // keep at their sides.
    EXPECT_LT(left.first, 105);
    EXPECT_NEAR((center.first + center.second) / 2.0, 200.0, 4.0);
    EXPECT_GT(right.second, 294);
}

TEST_F(LabelTest, BitmapFontGlyphsAreSpritesOfThePage) {
    LabelBMFont* label = LabelBMFont::create("AB", kFnt);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(18, 18));
    ASSERT_EQ(label->getGlyphCount(), 2u);
    Sprite* b = label->getGlyphSprite(1);
    // The sprite sits where the font's layout puts the glyph: x is A's advance of 9 plus B's
    // offset of 1, y is 18 - 4 - 12.
    EXPECT_EQ(b->getPosition(), Point(10, 2));
    EXPECT_EQ(b->getTextureRect(), Rect(10, 0, 7, 12));
    EXPECT_EQ(b->getContentSize(), Size(7, 12));
    EXPECT_EQ(b->getParent(), label);

    label->setString("AB AB AB");
    EXPECT_EQ(label->getGlyphCount(), 6u) << "blanks have no sprite";
    label->setWidth(45);
    // "AB AB" takes 41 and the third word no longer fits into 45, so there are two lines of 18.
    EXPECT_EQ(label->getContentSize(), Size(45, 36));
    label->setAlignment(TextAlignment::Right);
    // Sprite 4 is the A that starts the second line. That line is 18 wide and ends at the right
    // edge of 45.
    EXPECT_EQ(label->getGlyphSprite(4)->getPositionX(), 45 - 18);

    EXPECT_EQ(LabelBMFont::create("AB", "missing.fnt"), nullptr);
    // A failed change must leave the label with the font it had, so that it can still be drawn.
    EXPECT_FALSE(label->setFntFile("missing.fnt"));
    EXPECT_EQ(label->getFntFile(), kFnt);
}

TEST_F(LabelTest, BitmapFontColourAndOpacityCascadeToGlyphs) {
    LabelBMFont* label = LabelBMFont::create("AV", kFnt);
    label->setColor(Color3B{255, 0, 0});
    label->setOpacity(128);
    // These sprites existed before the colour was set, so this checks that a change is passed down
    // to present children. The longer text below covers a sprite made afterwards.
    for (unsigned i = 0; i < label->getGlyphCount(); ++i) {
        EXPECT_EQ(label->getGlyphSprite(i)->getDisplayedColor(), (Color3B{255, 0, 0}));
        EXPECT_EQ(label->getGlyphSprite(i)->getDisplayedOpacity(), 128);
    }
    // New glyphs take the label's colour too.
    label->setString("AVA");
    EXPECT_EQ(label->getGlyphSprite(2)->getDisplayedColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(label->getGlyphSprite(2)->getDisplayedOpacity(), 128);
}

TEST_F(LabelTest, BitmapFontUsesPointsUnderContentScale) {
    // The page is loaded again under the new scale.
    TextureCache::getInstance()->removeUnusedTextures();
    // The scale is changed after unused textures are dropped and before the label is made, so that
    // the page is loaded under the new scale.
    Director::getInstance()->setContentScaleFactor(2);
    LabelBMFont* label = LabelBMFont::create("AB", kFnt);
    ASSERT_NE(label, nullptr);
    // 32 x 16 points at two pixels per point correspond to a page of 64 x 32 pixels.
    EXPECT_EQ(label->getGlyphSprite(0)->getTexture()->getContentSize(), Size(32, 16));
    EXPECT_EQ(label->getContentSize(), Size(9, 9));
    // The values at scale 1, (10, 2), are halved like the advances and the line height.
    EXPECT_EQ(label->getGlyphSprite(1)->getPosition(), Point(5, 1));
    // The width of 7 pixels becomes 3.5 points and must not be rounded, or the sprite would show
    // part of a neighbouring column or lose one of its own.
    EXPECT_EQ(label->getGlyphSprite(1)->getTextureRect(), Rect(5, 0, 3.5f, 6));
}

TEST_F(LabelTest, SampleLabelsRenderToPng) {
    Scene* scene = m_scene;
    struct Sample {
        const char* text;
        float size;
        Color3B color;
        Point position;
    };
    const Sample samples[] = {
        {"Ladybug Brain", 32, {255, 255, 255}, {240, 290}},
        {"Grüße aus Köln", 22, {255, 220, 80}, {240, 250}},
        {"Привет, мир!", 22, {120, 220, 255}, {240, 215}},
    };
    for (const Sample& s : samples) {
        LabelTTF* label = LabelTTF::create(s.text, "DejaVuSans.ttf", s.size);
        label->setColor(s.color);
        label->setPosition(s.position);
        scene->addChild(label);
    }
    LabelTTF* wrapped = LabelTTF::create("Tap the newest ladybug on the field of dots.", "DejaVuSans-Bold", 16,
                                         Size(220, 0), TextAlignment::Right);
    wrapped->setAnchorPoint(Point(0, 1));
    wrapped->setPosition(Point(10, 190));
    scene->addChild(wrapped);
    // The hex escape for ä ends at the blank. A hex digit directly behind it would be read as part
    // of the escape.
    LabelBMFont* blocks = LabelBMFont::create("AB\xC3\xA4 V1g\nЖAV", kFnt, LabelBMFont::kAutomaticWidth, TextAlignment::Center);
    blocks->setColor(Color3B{255, 120, 120});
    blocks->setScale(2);
    blocks->setPosition(Point(360, 110));
    scene->addChild(blocks);

    const auto frame = drawAndRead();
    EXPECT_FALSE(frame.empty());
    const std::string path = std::string(LB_BUILD_DIR) + "/media-labels.png";
    // The test checks that the image can be written; how the labels look in it is not compared
    // with anything.
    EXPECT_TRUE(m_view->saveScreenshot(path)) << path;
}

TEST_F(LabelTest, LabelsDrawInTheirColourAndSurviveANewGLContext) {
    Scene* scene = m_scene;
    LabelTTF* label = LabelTTF::create("IIIII", "DejaVuSans-Bold", 40);
    label->setColor(Color3B{255, 0, 0});
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(Point(20, 20));
    scene->addChild(label);
    // Counts strongly red pixels and pixels with noticeable green separately. White text would
    // raise both counts and red text just the first. The background must have little green for
    // this to work.
    auto redAndGreen = [&](const std::vector<std::uint8_t>& frame) {
        int red = 0, green = 0;
        for (std::size_t i = 0; i < frame.size(); i += 4) {
            red += frame[i] > 200 ? 1 : 0;
            green += frame[i + 1] > 50 ? 1 : 0;
        }
        return std::make_pair(red, green);
    };
    const auto before = redAndGreen(drawAndRead());
    EXPECT_GT(before.first, 100) << "red glyph pixels";
    EXPECT_EQ(before.second, 0) << "white glyphs are tinted, not drawn white";

    // The platform lost the surface: the label's texture comes back from its kept pixels.
    ASSERT_TRUE(m_view->recreateContext());
    // Runs one pass of the main loop, so the scene is drawn into the new context before its pixels
    // are read.
    Director::getInstance()->mainLoop(1.0f / 60);
    // Both counts must be the same as before, so glyphs that are missing, partly restored or drawn
    // in another colour are noticed.
    EXPECT_EQ(redAndGreen(m_view->readPixels()), before);
}

TEST_F(LabelTest, TextBoxIsWhereTheLinesAreAndOverflowWhatDoesNotFit) {
    struct Case {
        const char* what;
        const char* text;
        Size dimensions;
        TextAlignment alignment;
        // The flags say only whether there is overflow in a direction; exact amounts are checked
        // after the loop.
        bool wider;   // overflow in width expected
        bool taller;  // overflow in height expected
    };
    const Case cases[] = {
        {"one line from the text", "Hello", Size(), TextAlignment::Center, false, false},
        {"words wrapped in a width", "aa bb cc dd", Size(60, 0), TextAlignment::Left, false, false},
        {"a word wider than the width", "Unbreakable", Size(40, 0), TextAlignment::Left, true, false},
        {"lines below a fixed height", "aa bb cc dd", Size(60, 24), TextAlignment::Left, false, true},
        {"a short text right in a wide box", "Hi", Size(200, 50), TextAlignment::Right, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelTTF* label = LabelTTF::create(c.text, "DejaVuSans.ttf", 20, c.dimensions, c.alignment);
        ASSERT_NE(label, nullptr);
        const Rect box = label->getTextBox();
        const Size overflow = label->getTextOverflow();
        EXPECT_EQ(overflow.width > 0, c.wider) << overflow.width;
        EXPECT_EQ(overflow.height > 0, c.taller) << overflow.height;
        // The lines lie inside the content rectangle, one line skip (24 points) each.
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_GE(box.getMinY(), 0);
        EXPECT_LE(box.getMaxX(), label->getContentSize().width);
        EXPECT_LE(box.getMaxY(), label->getContentSize().height);
        EXPECT_GT(box.size.width, 0);
        // If lines are cut off by a fixed height, the box ends at that height and no longer equals
        // 24 points per line.
        if (!c.taller) {
            EXPECT_FLOAT_EQ(box.size.height, 24.0f * static_cast<float>(label->getLineCount()));
        }
    }
    // Unbounded, the box is the content rectangle.
    LabelTTF* one = LabelTTF::create("Hello", "DejaVuSans.ttf", 20);
    EXPECT_EQ(one->getTextBox(), Rect(0, 0, 50, 24));
    // A short text right-aligned at the bottom of a wide box: at the right, at the bottom.
    LabelTTF* boxed = LabelTTF::create("Hi", "DejaVuSans.ttf", 20, Size(200, 50), TextAlignment::Right,
                                       VerticalTextAlignment::Bottom);
    const Rect hi = boxed->getTextBox();
    // The box hugs the line and not the 200 points of the label: it ends at the right edge, rests
    // on the bottom and is much narrower.
    EXPECT_FLOAT_EQ(hi.getMaxX(), 200);
    EXPECT_FLOAT_EQ(hi.getMinY(), 0);
    EXPECT_LT(hi.size.width, 40);
    // "Unbreakable" needs its own width beyond the 40 points given; 3 lines need 72 - 24 = 48 more.
    LabelTTF* word = LabelTTF::create("Unbreakable", "DejaVuSans.ttf", 20, Size(40, 0), TextAlignment::Left);
    LabelTTF* alone = LabelTTF::create("Unbreakable", "DejaVuSans.ttf", 20);
    // The same word without dimensions gives the width it needs. A difference of up to one point
    // is accepted for rounding.
    EXPECT_NEAR(word->getTextOverflow().width, alone->getContentSize().width - 40, 1.0f);
    // At 30 points wide, each pair of letters takes a line of its own, and the height of 24 has
    // room for one of the three. getLineCount still counts the lines that are cut off.
    LabelTTF* cut = LabelTTF::create("aa bb cc", "DejaVuSans.ttf", 20, Size(30, 24), TextAlignment::Left);
    EXPECT_EQ(cut->getLineCount(), 3);
    EXPECT_FLOAT_EQ(cut->getTextOverflow().height, 48);
    // No text, no box.
    EXPECT_EQ(LabelTTF::create("", "DejaVuSans.ttf", 20)->getTextBox().size, Size());
}
