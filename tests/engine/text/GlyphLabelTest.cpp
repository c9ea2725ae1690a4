// TrueType labels drawn from glyph pages against the whole-text rendering of TextRasterizer.
#include "engine/base/Utf8.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/GlyphFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"
#include "tests/support/GLTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The tests need the DejaVu fonts installed at these paths. Absolute names make both text paths
// open the same file.
const std::string kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Copies the decoded vector into a u32string, the type in which TextLayout returns its lines, so
// that the two can be compared directly.
std::u32string codePoints(const std::string& text) {
    const std::vector<char32_t> decoded = Utf8::decode(text);
    return std::u32string(decoded.begin(), decoded.end());
}

} // namespace

// The layout measures from single glyphs what the rasteriser measures from whole lines: every
// line break and every line width must be the same, or wrapped text and alignment would move.
TEST(GlyphLayout, LineBreaksAndWidthsAreTheRasterisers) {
    // The texts cover kerned pairs, accented and Cyrillic letters, a word longer than several of
    // the widths, leading and doubled blanks, an empty line, letter pairs that fonts may join, and
    // punctuation. With 2 fonts, 5 sizes and 5 widths, the 11 texts make 550 layouts.
    const char* const texts[] = {
        "Hello",
        "AV To Wa Ty LT",
        "The quick brown fox jumps over the lazy dog",
        "Grüße aus Köln, Übungsaufgaben für Äpfel",
        "Привет, мир! Статистика игр: лучший результат",
        "Ёжик в тумане, й",
        "Donaudampfschifffahrtsgesellschaftskapitän",
        "  leading  and   doubled spaces  ",
        "one\ntwo lines\n\nand an empty one",
        "fi fl ffi office 0123456789 %/:",
        "j,.;'\"()[]{}",
    };
    const std::string fonts[] = {kRegular, kBold};
    const int sizes[] = {9, 14, 20, 33, 57};
    // Width 0 means no wrapping. At 37 pixels many words do not fit on a line of their own, so
    // breaks inside words are compared as well.
    const int widths[] = {0, 37, 90, 160, 400};
    TextRasterizer* rasterizer = TextRasterizer::getInstance();
    for (const std::string& file : fonts) {
        for (int size : sizes) {
            GlyphFont* font = GlyphCache::getInstance()->font(file, size);
            ASSERT_NE(font, nullptr) << file << " " << size;
            TTF_Font* ttf = rasterizer->font(file, size);
            for (const char* text : texts) {
                for (int width : widths) {
                    // The rasteriser returns its lines as UTF-8 and the layout returns code
                    // points, hence the conversion before the lines are compared below.
                    const std::vector<std::string> expected = rasterizer->layoutLines(ttf, text, width);
                    const std::vector<std::u32string> lines = TextLayout::breakLines(*font, codePoints(text), width);
                    // This has to stop the test, because the loop below indexes expected with the
                    // line count of the other result.
                    ASSERT_EQ(lines.size(), expected.size()) << text << " size " << size << " width " << width;
                    for (std::size_t i = 0; i < lines.size(); ++i) {
                        EXPECT_EQ(lines[i], codePoints(expected[i])) << text << " line " << i << " width " << width;
                        // Widths must match exactly, with no tolerance. One pixel of drift could
                        // move a line break or shift a centred line.
                        EXPECT_EQ(TextLayout::lineWidth(*font, lines[i]), rasterizer->lineWidth(ttf, expected[i]))
                            << expected[i] << " size " << size;
                    }
                }
            }
        }
    }
}

TEST(GlyphLayout, RefusesWhatTheRasteriserRefuses) {
    GlyphFont* font = GlyphCache::getInstance()->font(kRegular, 20);
    ASSERT_NE(font, nullptr);
    constexpr int limit = TextRasterizer::kMaxImageSide;
    TextLayout layout;
    // One pixel past the limit is enough for a refusal, in the width here and in the height on the
    // next line.
    EXPECT_FALSE(layout.build(*font, "x", limit + 1, 0, TextAlignment::Left, VerticalTextAlignment::Top));
    EXPECT_FALSE(layout.build(*font, "x", 0, limit + 1, TextAlignment::Left, VerticalTextAlignment::Top));
    // 400 lines of 24 pixels are higher than any texture.
    std::string tall;
    for (int i = 0; i < 400; ++i) tall += "x\n";
    EXPECT_FALSE(layout.build(*font, tall, 0, 0, TextAlignment::Left, VerticalTextAlignment::Top));
    // A refused build leaves the layout empty and not partly filled, and the same object can be
    // used for the next build.
    EXPECT_EQ(layout.getLineCount(), 0);
    EXPECT_TRUE(layout.getPlacements().empty());
    // The limit itself is still allowed, so the comparison in build has to be inclusive.
    EXPECT_TRUE(layout.build(*font, "x\ny", limit, limit, TextAlignment::Left, VerticalTextAlignment::Top));
    EXPECT_EQ(layout.getLineCount(), 2);
    // The width is that of the box asked for, although the text needs only a few pixels of it.
    EXPECT_EQ(layout.getWidth(), limit);
}

namespace {

// A 480 x 320 view on a coloured background (so that tinting and blending show).
class GlyphLabelTest : public GLTestFixture {
protected:
    // googletest runs the constructor before SetUp, so the view size and the clear colour are in
    // place when the set-up starts.
    GlyphLabelTest() {
        kWidth = 480;
        kHeight = 320;
        m_clearColor = Color4F{0.15f, 0.25f, 0.35f, 1};
    }

    struct Differences {
        int ink = 0;     // pixels that differ from the background in either frame
        int changed = 0; // pixels that differ between the frames by more than the tolerance
        int largest = 0; // the largest channel difference
    };
    // Compares two RGBA frames pixel by pixel and leaves alpha out. The loop runs over the length
    // of the first frame, so the second must be at least as long. The first pixel of the first
    // frame serves as the background for both.
    Differences compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) const {
        Differences d;
        const std::uint8_t* background = a.data(); // the corner is never drawn on
        for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
            int diff = 0;
            bool ink = false;
            for (int c = 0; c < 3; ++c) {
                // A pixel is judged by its worst channel and not by a sum: (200, 10, 10) against
                // (170, 10, 10) gives 30.
                diff = std::max(diff, std::abs(int(a[i + c]) - int(b[i + c])));
                ink = ink || a[i + c] != background[c] || b[i + c] != background[c];
            }
            // Ink in either frame counts, so a glyph that is missing from one of them still raises
            // the total.
            d.ink += ink ? 1 : 0;
            // A channel difference of 24 is still accepted and 25 is not.
            d.changed += diff > 24 ? 1 : 0;
            d.largest = std::max(d.largest, diff);
        }
        return d;
    }
};

// One row describes a label and, with the same values, its reference image. Font size and
// dimensions are in points, a dimension of 0 leaves that side open, and scale is the number of
// pixels per point.
struct Case {
    const char* name;
    const char* text;
    std::string font;
    float size;
    Size dimensions;
    TextAlignment h;
    VerticalTextAlignment v;
    float scale;
    Color3B color;
    std::uint8_t opacity;
};

} // namespace

// Each label is drawn through the renderer and compared with TextRasterizer's image of the same
// text drawn as a sprite at the same place. Glyphs that overlap (kerned pairs) combine by
// blending instead of by the rasteriser's maximum, so a few pixels may differ a little.
TEST_F(GlyphLabelTest, LabelsLookLikeTheWholeTextRendering) {
    const Color3B white = Color3B::white();
    const Case cases[] = {
        {"one line", "Ladybug Brain", kRegular, 28, Size(), TextAlignment::Center, VerticalTextAlignment::Top, 1, white, 255},
        {"lines", "First line\nthe second, longer line\nthird", kRegular, 20, Size(), TextAlignment::Center,
         VerticalTextAlignment::Top, 1, white, 255},
        {"lines left", "Left\naligned lines", kBold, 20, Size(), TextAlignment::Left, VerticalTextAlignment::Top, 1, white, 255},
        {"lines right", "Right\naligned lines", kBold, 20, Size(), TextAlignment::Right, VerticalTextAlignment::Top, 1, white, 255},
        {"wrapped", "Tap the newest ladybug on the field of dots as fast as you can.", kBold, 18, Size(200, 0),
         TextAlignment::Left, VerticalTextAlignment::Top, 1, white, 255},
        {"wrapped centre", "Tap the newest ladybug on the field of dots as fast as you can.", kRegular, 18,
         Size(230, 0), TextAlignment::Center, VerticalTextAlignment::Top, 1, white, 255},
        {"box left top", "Box", kRegular, 24, Size(300, 120), TextAlignment::Left, VerticalTextAlignment::Top, 1, white, 255},
        {"box centre top", "Box", kRegular, 24, Size(300, 120), TextAlignment::Center, VerticalTextAlignment::Top, 1, white, 255},
        {"box right top", "Box", kRegular, 24, Size(300, 120), TextAlignment::Right, VerticalTextAlignment::Top, 1, white, 255},
        {"box left centre", "Box\nof two", kRegular, 24, Size(300, 120), TextAlignment::Left, VerticalTextAlignment::Center, 1, white, 255},
        {"box centre centre", "Box\nof two", kRegular, 24, Size(300, 120), TextAlignment::Center,
         VerticalTextAlignment::Center, 1, white, 255},
        {"box right centre", "Box\nof two", kRegular, 24, Size(300, 120), TextAlignment::Right, VerticalTextAlignment::Center, 1, white, 255},
        {"box left bottom", "Box", kBold, 24, Size(300, 120), TextAlignment::Left, VerticalTextAlignment::Bottom, 1, white, 255},
        {"box centre bottom", "Box", kBold, 24, Size(300, 120), TextAlignment::Center, VerticalTextAlignment::Bottom, 1, white, 255},
        {"box right bottom", "Box", kBold, 24, Size(300, 120), TextAlignment::Right, VerticalTextAlignment::Bottom, 1, white, 255},
        {"clipped by the height", "Three lines\nin a box\nfor two and a half", kRegular, 22, Size(260, 60),
         TextAlignment::Center, VerticalTextAlignment::Top, 1, white, 255},
        {"clipped at the bottom", "Three lines\nin a box\nfor two and a half", kRegular, 22, Size(260, 60),
         TextAlignment::Left, VerticalTextAlignment::Bottom, 1, white, 255},
        {"too wide for its box", "Overflowing", kBold, 30, Size(120, 40), TextAlignment::Center,
         VerticalTextAlignment::Center, 1, white, 255},
        {"cyrillic", "Мозг божьей коровки\nСтатистика: лучший результат", kBold, 22, Size(), TextAlignment::Center,
         VerticalTextAlignment::Top, 1, white, 255},
        {"umlauts", "Grüße aus Köln\nÄrger über Öl, Maß", kRegular, 26, Size(), TextAlignment::Center,
         VerticalTextAlignment::Top, 1, white, 255},
        {"long word", "Donaudampfschifffahrtsgesellschaft", kRegular, 24, Size(110, 0), TextAlignment::Left,
         VerticalTextAlignment::Top, 1, white, 255},
        {"tinted", "Colour and opacity", kBold, 28, Size(), TextAlignment::Center, VerticalTextAlignment::Top, 1,
         Color3B{255, 200, 40}, 170},
        {"content scale 2", "Sharp at 2x\nzwei Zeilen", kRegular, 20, Size(), TextAlignment::Center,
         VerticalTextAlignment::Top, 2, Color3B{120, 220, 255}, 255},
        {"content scale 0.625", "Phone scale\nwrapped at a width of points", kBold, 40, Size(330, 0),
         TextAlignment::Right, VerticalTextAlignment::Top, 0.625f, white, 255},
        {"content scale 1.5 box", "Кнопка", kBold, 30, Size(200, 70), TextAlignment::Center,
         VerticalTextAlignment::Center, 1.5f, white, 255},
    };
    // The offset keeps the text away from the view's corner, which compare takes as the background
    // colour.
    const Point position(16, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale has to be set before the label is created, because it decides the pixel size
        // at which the glyphs are rendered.
        Director::getInstance()->setContentScaleFactor(c.scale);
        // Retained keeps the label alive after removeFromParent, since its size and line count are
        // read once it has left the scene.
        Retained<LabelTTF> label = LabelTTF::create(c.text, c.font, c.size, c.dimensions, c.h, c.v);
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->getGlyphQuads().empty()) << "drawn from glyph pages";
        label->setAnchorPoint(Point(0, 0));
        label->setPosition(position);
        label->setColor(c.color);
        label->setOpacity(c.opacity);
        m_scene->addChild(label);
        drawFrame();
        // A copy is needed, because the next drawFrame replaces m_pixels.
        const std::vector<std::uint8_t> drawn = m_pixels;
        // The label has to leave the scene first, or the reference would be drawn over it and the
        // second frame would show both.
        label->removeFromParent();

        // The reference: the whole text as one image, drawn as a sprite of the same size.
        const int pixelSize = static_cast<int>(std::lround(c.size * c.scale));
        // The box is rounded to whole pixels, while an open side must stay 0 so that the
        // rasteriser leaves it open too. At scale 0.625 a width of 330 points is 206.25 pixels and
        // becomes 206.
        const int width = c.dimensions.width > 0 ? static_cast<int>(std::lround(c.dimensions.width * c.scale)) : 0;
        const int height = c.dimensions.height > 0 ? static_cast<int>(std::lround(c.dimensions.height * c.scale)) : 0;
        TextImage image;
        ASSERT_TRUE(TextRasterizer::getInstance()->render(c.text, c.font, pixelSize, width, height, c.h, c.v, image));
        // Open sides take the image's size converted back to points. Given sides are then restored
        // to their exact value, because the rounding loses a little: 206 / 0.625 is 329.6 and not
        // 330.
        Size size(image.width / c.scale, image.height / c.scale);
        if (c.dimensions.width > 0) size.width = c.dimensions.width;
        if (c.dimensions.height > 0) size.height = c.dimensions.height;
        EXPECT_EQ(label->getContentSize(), size);
        EXPECT_EQ(label->getLineCount(), image.lineCount);
        Retained<Texture2D> texture(new Texture2D());
        // The new texture starts with one reference and Retained holds another. Dropping the first
        // leaves Retained as the owner, so the texture goes when the loop iteration ends, unless
        // something else still holds it.
        texture->release();
        // The texture gets its size in points along with its pixels, so the sprite covers the same
        // area as the label at the same scale.
        ASSERT_TRUE(texture->initWithData(image.pixels.data(), image.width, image.height, size, true));
        Sprite* reference = Sprite::createWithTexture(texture);
        reference->setAnchorPoint(Point(0, 0));
        reference->setPosition(position);
        reference->setColor(c.color);
        reference->setOpacity(c.opacity);
        m_scene->addChild(reference);
        drawFrame();
        const std::vector<std::uint8_t> expected = m_pixels;
        reference->removeFromParent();

        const Differences d = compare(drawn, expected);
        // Two blank frames would be equal, so the comparison means something only if there is
        // enough ink.
        EXPECT_GT(d.ink, 100) << "the text shows";
        // Half a percent of the ink may differ. The division is between integers: 1000 ink pixels
        // allow 5 changed ones, and fewer than 200 allow none.
        EXPECT_LE(d.changed, d.ink / 200) << "pixels off by more than 24 of " << d.ink << "; largest " << d.largest;
        if (d.changed > d.ink / 200) {
            // saveFrame is given just a file name, so each frame is put into m_pixels before it is
            // saved. The two images are written only for a case that failed.
            m_pixels = drawn;
            saveFrame(std::string("glyphs-") + c.name + ".png");
            m_pixels = expected;
            saveFrame(std::string("whole-") + c.name + ".png");
        }
    }
}

TEST_F(GlyphLabelTest, AnEmptyTextShowsNothingAndKeepsItsBox) {
    LabelTTF* empty = LabelTTF::create("", kRegular, 20, Size(120, 40), TextAlignment::Center);
    ASSERT_NE(empty, nullptr);
    // The size comes from the dimensions alone, so a label can be cleared without moving what is
    // arranged around it.
    EXPECT_EQ(empty->getContentSize(), Size(120, 40));
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_TRUE(empty->getGlyphQuads().empty());
    EXPECT_EQ(empty->getLineCount(), 0);
    LabelTTF* blanks = LabelTTF::create("   ", kRegular, 20);
    // Blanks differ from empty text: they form a line and have a width from their advances, but
    // there is nothing to draw for them.
    EXPECT_EQ(blanks->getLineCount(), 1);
    EXPECT_GT(blanks->getContentSize().width, 10);
    EXPECT_TRUE(blanks->getGlyphQuads().empty()) << "blanks have no ink";
    m_scene->addChild(empty);
    m_scene->addChild(blanks);
    drawFrame();
    // Samples every seventh pixel both ways and demands exactly the colour of the corner. ASSERT
    // ends the test at the first spot that differs, which avoids thousands of failure messages.
    for (int y = 0; y < kHeight; y += 7) {
        for (int x = 0; x < kWidth; x += 7) ASSERT_TRUE(colorNear(pixel(x, y), pixel(0, 0), 0)) << x << "," << y;
    }
}

TEST_F(GlyphLabelTest, LabelsAndSpritesOfTheirPageDrawInOneCall) {
    LabelTTF* title = LabelTTF::create("Ladybug Brain", kBold, 30);
    LabelTTF* best = LabelTTF::create("Лучший результат", kRegular, 18, Size(200, 0), TextAlignment::Left);
    LabelTTF* score = LabelTTF::create("0 / 100", kBold, 44);
    // The colour is stored in the vertices of the quads, so a label tinted differently can still
    // share a draw call with the others.
    score->setColor(Color3B{176, 30, 30});
    ASSERT_NE(title->getTexture(), nullptr);
    std::set<Texture2D*> pages;
    // The set collapses equal pointers, so its size is the number of different pages in use.
    for (LabelTTF* label : {title, best, score}) pages.insert(label->getTexture());
    EXPECT_EQ(pages.size(), 1u) << "one page holds these glyphs";
    // A sprite cut from the same page joins the batch between the labels.
    Sprite* piece = Sprite::createWithTexture(title->getTexture(), Rect(0, 0, 8, 8));
    title->setPosition(Point(240, 280));
    best->setPosition(Point(240, 200));
    piece->setPosition(Point(20, 20));
    score->setPosition(Point(240, 120));
    // The element type is written out because the list mixes LabelTTF and Sprite pointers, from
    // which no common type can be deduced. The sprite stands between the labels on purpose: if it
    // had another texture, the batch would be split there.
    for (Node* node : std::initializer_list<Node*>{title, best, piece, score}) m_scene->addChild(node);
    drawFrame();
    // One draw call per page is expected, which is a single call after the check above.
    EXPECT_EQ(Renderer::getInstance()->getDrawCallsLastFrame(), pages.size());
}

// A label counting for 2 s (a new text every frame) uploads each glyph once and makes no texture.
TEST_F(GlyphLabelTest, ACounterUploadsOnlyGlyphsItHasNotShown) {
    // A size no other test uses, so that every glyph is new here.
    constexpr float kSize = 27;
    LabelTTF* counter = LabelTTF::create("Moves: 0", kRegular, kSize);
    m_scene->addChild(counter);
    // The first frame is drawn before the counts are taken, so the uploads for "Moves: 0" are not
    // part of the measurement.
    drawFrame();
    Texture2D* page = counter->getTexture();
    ASSERT_NE(page, nullptr);
    // The upload count runs on across tests, so it is the difference from this value that is
    // compared below.
    const std::size_t uploads = AtlasPages::getInstance()->getUploadCount();
    const std::vector<Texture2D*> textures = Texture2D::allTextures();
    const std::set<Texture2D*> existing(textures.begin(), textures.end());

    // Predicts the uploads: insert reports true just for a character not seen before, and the set
    // starts with those of the first text.
    std::set<char32_t> shown;
    for (char32_t c : codePoints("Moves: 0")) shown.insert(c);
    std::size_t newGlyphs = 0;
    std::set<Texture2D*> made;
    for (int frame = 1; frame <= 120; ++frame) {
        // The multiples of 37 bring in the digits quickly: 37, 74, 111, 148, 185, 222, 259 and 296
        // already contain 1 to 9. From the ninth frame on, no upload is expected.
        const std::string text = "Moves: " + std::to_string(frame * 37);
        counter->setString(text);
        for (char32_t c : codePoints(text)) newGlyphs += shown.insert(c).second ? 1 : 0;
        // Looked at after each text change, so a texture made for one text and freed again later
        // is noticed as well.
        for (Texture2D* texture : Texture2D::allTextures()) {
            if (existing.count(texture) == 0) made.insert(texture);
        }
        EXPECT_EQ(counter->getTexture(), page) << text;
        step();
        // Compared after each frame and not just at the end, so the message names the text with
        // which a surplus or missing upload appeared.
        EXPECT_EQ(AtlasPages::getInstance()->getUploadCount() - uploads, newGlyphs) << text;
    }
    EXPECT_EQ(newGlyphs, 9u) << "the digits 1 to 9";
    EXPECT_TRUE(made.empty()) << made.size() << " textures made while counting";
    // The total must be unchanged too, which also shows that no texture was dropped on the way.
    EXPECT_EQ(Texture2D::allTextures().size(), textures.size());

    // Showing an earlier text again uploads nothing.
    const std::size_t before = AtlasPages::getInstance()->getUploadCount();
    counter->setString("Moves: 0");
    // This is a new label with the counter's last text (120 x 37 = 4440). It uploads nothing
    // because glyphs are shared by font and size, not kept per label.
    LabelTTF::create("Moves: 4440", kRegular, kSize);
    EXPECT_EQ(AtlasPages::getInstance()->getUploadCount(), before);
}

TEST_F(GlyphLabelTest, HugeFontsAreRenderedWholeOrRefused) {
    // Above the glyph size limit the text is one texture of the label's own, as before.
    LabelTTF* big = LabelTTF::create("Hi", kBold, 260);
    ASSERT_NE(big, nullptr);
    // Having a texture but no glyph quads is how a label drawn as one whole image is told apart
    // from one drawn from pages.
    EXPECT_TRUE(big->getGlyphQuads().empty());
    ASSERT_NE(big->getTexture(), nullptr);
    TextImage image;
    ASSERT_TRUE(TextRasterizer::getInstance()->render("Hi", kBold, 260, 0, 0, TextAlignment::Center,
                                                       VerticalTextAlignment::Top, image));
    // The texture is exactly as wide as the rasteriser's image, so it is the label's own and not a
    // shared page.
    EXPECT_EQ(big->getTexture()->getPixelsWide(), image.width);
    EXPECT_EQ(big->getContentSize(), Size(image.width, image.height));
    EXPECT_EQ(big->getLineCount(), 1);
    big->setAnchorPoint(Point(0, 0));
    m_scene->addChild(big);
    drawFrame();
    int lit = 0;
    // Scans one row of pixels through the letters. The background's red is about 0.15 x 255 = 38,
    // so a value above 200 comes from the white text.
    for (int x = 0; x < kWidth; ++x) lit += pixel(x, 150).r > 200 ? 1 : 0;
    EXPECT_GT(lit, 40) << "the big text draws";

    // A size from a description (979 points) still renders whole.
    LabelTTF* described = LabelTTF::create("W", kRegular, 979);
    ASSERT_NE(described, nullptr);
    EXPECT_TRUE(described->getGlyphQuads().empty());
    EXPECT_NE(described->getTexture(), nullptr);
    EXPECT_EQ(described->getLineCount(), 1);

    // Past the largest image nothing is rendered, through either path; the box stays.
    Director::getInstance()->setContentScaleFactor(10);
    // 979 points at scale 10 ask for a font of 9790 pixels. The label itself is still created; it
    // just has no texture, no lines and, without dimensions, no size.
    LabelTTF* refused = LabelTTF::create("W", kRegular, 979);
    EXPECT_EQ(refused->getTexture(), nullptr);
    EXPECT_EQ(refused->getLineCount(), 0);
    EXPECT_EQ(refused->getContentSize(), Size());
    // Back to 1, so that the next label is refused for the width of its box alone: its 20 pixel
    // font is small enough for glyph pages.
    Director::getInstance()->setContentScaleFactor(1);
    LabelTTF* wide = LabelTTF::create("W", kRegular, 20, Size(9000, 20), TextAlignment::Left);
    EXPECT_EQ(wide->getTexture(), nullptr);
    EXPECT_EQ(wide->getLineCount(), 0);
    EXPECT_EQ(wide->getContentSize(), Size(9000, 20));
}
