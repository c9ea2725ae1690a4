/*
 * Exercises a shared rasterizer that splits UTF-8 text into lines and draws them into a
 * four-byte-per-pixel image. The tests judge a result by its size and line count, and by the
 * bounding box of its clearly visible pixels, which shows where alignment has put the text.
 * Several expected sizes come from the metrics of the same font, opened by its full path, while
 * the images are rendered from the bare file name. The checks therefore need the DejaVu fonts
 * installed at the fixed location, and the name lookup has to lead there.
 */
#include "engine/data/FileUtils.h"
#include "engine/text/TextRasterizer.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;

namespace {

// Unknown font names are expected to end at this path too, so it doubles as the expected fallback.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct InkBox {
    // The minimums start above any pixel position and the maximums below, so the first visible
    // pixel sets all four. A maxX still at -1 means that none was found.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};

InkBox ink(const TextImage& image) {
    InkBox box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Alpha is the fourth byte of a pixel: in an image 50 wide, x = 2, y = 1 is read at (1
            // * 50 + 2) * 4 + 3 = 211. Pixels below half alpha are skipped so that faint glyph
            // edges do not widen the box.
            if (image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] < 128) continue;
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
        }
    }
    return box;
}

// A width or height of 0 leaves that side to be sized by the text.
TextImage render(const std::string& text, int width = 0, int height = 0, TextAlignment h = TextAlignment::Left,
                 VerticalTextAlignment v = VerticalTextAlignment::Top, int pixels = 20) {
    TextImage image;
    // Not a fatal assertion, because those can only be used in functions that return void.
    EXPECT_TRUE(TextRasterizer::getInstance()->render(text, "DejaVuSans.ttf", pixels, width, height, h, v, image));
    return image;
}

// Metrics from this font match a rendered image only at the same pixel size, so the default of 20
// has to stay equal to the one in render.
TTF_Font* dejaVu(int size = 20) { return TextRasterizer::getInstance()->font(kDejaVu, size); }

} // namespace

TEST(TextRasterizer, OneLineIsAsWideAsItsTextAndOneLineHigh) {
    const TextImage image = render("Hello");
    // DejaVu Sans at 20 px: "Hello" advances 50 px, lines are 24 px apart.
    EXPECT_EQ(image.width, 50);
    EXPECT_EQ(image.height, 24);
    EXPECT_EQ(image.lineCount, 1);
    // 50 * 24 * 4 = 4800 bytes: the rows follow each other without padding, which the indexing in
    // ink depends on.
    ASSERT_EQ(image.pixels.size(), 50u * 24u * 4u);
    EXPECT_FALSE(ink(image).empty());
}

TEST(TextRasterizer, LineBreaksStackLinesAndWidthIsTheWidestLine) {
    const TextImage two = render("Hello\nHi");
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_EQ(two.width, render("Hello").width);
    // The height is the number of lines times the line distance, here 2 * 24 = 48, whatever the
    // glyphs' own heights are.
    EXPECT_EQ(two.height, 2 * TTF_FontLineSkip(dejaVu()));
    // Empty lines count as lines.
    EXPECT_EQ(render("a\n\nb").lineCount, 3);
}

TEST(TextRasterizer, EmptyTextHasNoSizeUnlessDimensionsAreGiven) {
    const TextImage none = render("");
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
    const TextImage boxed = render("", 80, 30);
    EXPECT_EQ(boxed.width, 80);
    EXPECT_EQ(boxed.height, 30);
    EXPECT_TRUE(ink(boxed).empty());
}

TEST(TextRasterizer, WrappingWidthIsKeptAndEveryLineFits) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    const TextImage image = render(text, 100);
    // The image keeps the full wrapping width even where its lines turn out shorter.
    EXPECT_EQ(image.width, 100);
    EXPECT_GE(image.lineCount, 3);
    EXPECT_EQ(image.height, image.lineCount * TTF_FontLineSkip(dejaVu()));

    const auto lines = TextRasterizer::getInstance()->layoutLines(dejaVu(), text, 100);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(TextRasterizer::getInstance()->lineWidth(dejaVu(), line), 100) << line;
        EXPECT_FALSE(line.empty());
        // A wrap drops the space it breaks at, so joining the lines with single spaces must give
        // back the whole text. A lost, repeated or split word would show up here.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
}

TEST(TextRasterizer, WrapKeepsExplicitBreaksAndSplitsOverlongWords) {
    auto* r = TextRasterizer::getInstance();
    const auto lines = r->layoutLines(dejaVu(), "ab\nIncomprehensibilities", 60);
    // "ab" ends at its own break, and the long word has no space to wrap at, so it must be cut
    // into at least two pieces.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "ab");
    std::string rest;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_LE(r->lineWidth(dejaVu(), lines[i]), 60);
        // Joined without a separator, because a cut inside a word removes no character and adds no
        // hyphen.
        rest += lines[i];
    }
    EXPECT_EQ(rest, "Incomprehensibilities");
}

TEST(TextRasterizer, HorizontalAlignmentMovesTheInk) {
    const InkBox left = ink(render("Hi", 200, 0, TextAlignment::Left));
    const InkBox center = ink(render("Hi", 200, 0, TextAlignment::Center));
    const InkBox right = ink(render("Hi", 200, 0, TextAlignment::Right));
    EXPECT_LT(left.minX, 5);
    EXPECT_GT(right.maxX, 192);
    // The tolerance leaves room for the blank space beside the glyphs and for rounding.
    EXPECT_NEAR((center.minX + center.maxX) / 2.0, 100.0, 4.0);
    // Lines of an automatic-width text align among themselves.
    const TextImage block = render("Hello\nHi", 0, 0, TextAlignment::Right);
    const auto rows = TTF_FontLineSkip(dejaVu());
    TextImage secondLine = block;
    secondLine.height = rows;
    // Skips the first line's rows, width * rows * 4 bytes, so that ink sees the second line alone;
    // the height is reduced to match the remaining pixels.
    secondLine.pixels.assign(block.pixels.begin() + static_cast<long>(block.width) * rows * 4, block.pixels.end());
    // "Hi" is much narrower than "Hello", so if it is aligned right its ink starts beyond the
    // middle of the block.
    EXPECT_GT(ink(secondLine).minX, block.width / 2);
}

TEST(TextRasterizer, VerticalAlignmentMovesTheInk) {
    const InkBox top = ink(render("Hi", 0, 100, TextAlignment::Left, VerticalTextAlignment::Top));
    const InkBox center = ink(render("Hi", 0, 100, TextAlignment::Left, VerticalTextAlignment::Center));
    const InkBox bottom = ink(render("Hi", 0, 100, TextAlignment::Left, VerticalTextAlignment::Bottom));
    EXPECT_LT(top.minY, 10);
    EXPECT_GT(bottom.maxY, 85);
    // "Hi" has nothing below the baseline, so its ink sits off the centre of its line; hence the
    // wider tolerance.
    EXPECT_NEAR((center.minY + center.maxY) / 2.0, 50.0, 6.0);
}

TEST(TextRasterizer, FixedHeightClipsTheText) {
    const TextImage image = render("one\ntwo\nthree", 0, 30);
    EXPECT_EQ(image.height, 30);
    // The count covers the lines laid out, not those visible: three lines need 3 * 24 = 72 pixels,
    // and only 30 rows are kept.
    EXPECT_EQ(image.lineCount, 3);
    EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * 30 * 4);
}

TEST(TextRasterizer, PixelsAreWhitePremultiplied) {
    const TextImage image = render("Ag");
    bool partial = false;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        // White multiplied by its alpha equals the alpha, so all four bytes must match; a
        // half-covered pixel is 128 in each of them.
        ASSERT_EQ(image.pixels[i], image.pixels[i + 3]);
        ASSERT_EQ(image.pixels[i + 1], image.pixels[i + 3]);
        ASSERT_EQ(image.pixels[i + 2], image.pixels[i + 3]);
        // Pixels that are fully clear or fully opaque say little about the multiplication, so at
        // least one in between has to occur.
        partial = partial || (image.pixels[i + 3] > 0 && image.pixels[i + 3] < 255);
    }
    EXPECT_TRUE(partial) << "glyph edges are anti-aliased";
}

TEST(TextRasterizer, Utf8TextIsDecodedAsCharacters) {
    auto* r = TextRasterizer::getInstance();
    // Read as bytes, "ü" would be two glyphs ("Ã¼") and wider.
    EXPECT_EQ(r->lineWidth(dejaVu(), "\xC3\xBC"), r->lineWidth(dejaVu(), "u"));
    // The second string is the UTF-8 form of the two characters that a bytewise reading of "ü"
    // would give.
    EXPECT_NE(r->lineWidth(dejaVu(), "\xC3\xBC"), r->lineWidth(dejaVu(), "\xC3\x83\xC2\xBC"));
    // The umlaut's dots reach above the plain letter.
    EXPECT_LT(ink(render("\xC3\xBC")).minY, ink(render("u")).minY);
    // Cyrillic comes from the font, not as missing-glyph boxes.
    const TextImage cyrillic = render("Привет");
    EXPECT_FALSE(ink(cyrillic).empty());
    for (char32_t c : {U'П', U'р', U'и', U'в', U'е', U'т'}) EXPECT_TRUE(TTF_GlyphIsProvided32(dejaVu(), c));
    EXPECT_NE(cyrillic.width, render("??????").width);
    // Wrapping splits between characters, never inside one.
    for (const std::string& line : r->layoutLines(dejaVu(), "ЖЖЖЖЖЖЖЖЖЖЖЖ", 40)) {
        // Each of these letters takes two bytes, so an odd size would mean that one was cut in
        // half.
        EXPECT_EQ(line.size() % 2, 0u) << line;
    }
}

TEST(TextRasterizer, FontNamesResolveThroughFilesThenSystemThenFallback) {
    auto* r = TextRasterizer::getInstance();
    EXPECT_EQ(r->resolveFontPath("no-such-font.ttf"), kDejaVu);
    EXPECT_EQ(r->resolveFontPath(""), kDejaVu);
    // A name without an extension is still matched to the installed font file.
    EXPECT_EQ(r->resolveFontPath("DejaVuSans-Bold"), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_EQ(r->resolveFontPath("Marker Felt"), kDejaVu);
    FileUtils::getInstance()->addSearchPath("/usr/share/fonts/truetype/dejavu");
    EXPECT_EQ(r->resolveFontPath("DejaVuSerif.ttf"), "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    // FileUtils is shared, so the added search path is cleared before it can change how later
    // tests find their files.
    FileUtils::getInstance()->reset();
    // A font that resolves to the same file at the same size is opened once.
    EXPECT_EQ(r->font(kDejaVu, 20), r->font(kDejaVu, 20));
    EXPECT_NE(r->font(kDejaVu, 20), r->font(kDejaVu, 21));
    // Opening by path has no fallback, unlike resolving a name: a file that is not there gives
    // null.
    EXPECT_EQ(r->font("/nonexistent.ttf", 20), nullptr);
}

// Sizes come from descriptions: a text image larger than any texture (here 8192 pixels on a side)
// is refused instead of allocated, whether the font, the box or the text makes it so.
TEST(TextRasterizer, ImagesLargerThanAnyTextureAreRefused) {
    // The limit itself is still allowed: a box of exactly this width is rendered, and one pixel
    // more is refused.
    constexpr int limit = TextRasterizer::kMaxImageSide;
    struct Case {
        const char* what;
        std::string text;
        int pixels;
        int width;
        int height;
        bool rendered;
    };
    // The last two cases set no box, so the text alone must exceed the limit. 2000 letters would
    // fit into 8192 pixels only at about 4 pixels each, far less than a "W" takes at size 100, and
    // 3000 line breaks at 24 pixels need at least 72000.
    const Case cases[] = {
        {"ordinary text", "Hello", 20, 0, 0, true},
        {"a box at the limit", "Hello", 20, limit, 8, true},
        {"font past the limit", "A", limit + 1, 0, 0, false},
        {"box too wide", "Hello", 20, limit + 1, 0, false},
        {"box too high", "Hello", 20, 0, 1000000, false},
        {"line too long", std::string(2000, 'W'), 100, 0, 0, false},
        {"too many lines", std::string(3000, '\n'), 20, 0, 0, false},
    };
    for (const Case& c : cases) {
        // A fresh image for each case, so the emptiness checked after a refusal cannot be upset by
        // an earlier result.
        TextImage image;
        EXPECT_EQ(TextRasterizer::getInstance()->render(c.text, "DejaVuSans.ttf", c.pixels, c.width, c.height,
                                                         TextAlignment::Left, VerticalTextAlignment::Top, image),
                  c.rendered)
            << c.what;
        if (!c.rendered) {
            EXPECT_EQ(image.width, 0) << c.what;
            EXPECT_TRUE(image.pixels.empty()) << c.what;
        }
    }
}
