/*
 * Checks how a bitmap font description is parsed into pages, glyphs and kerning pairs, and how
 * text is laid out from them, without drawing anything. Some tests read the blocks fixture through
 * the cache and run layout on it; others pass literal descriptions to createWithString, where null
 * means the description was refused. Layout positions are lower-left glyph corners with y pointing
 * up. The expected numbers are sums of the fixture's advances, offsets and kerning, so an edit to
 * blocks.fnt has to be carried over here.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/text/BMFontConfiguration.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const std::string kFnt = std::string(LB_TEST_FIXTURES) + "/bmfont/blocks.fnt";

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed load is
// therefore recorded and null is still handed to the caller.
BMFontConfiguration* blocks() {
    BMFontConfiguration* config = BMFontConfiguration::cached(kFnt);
    EXPECT_NE(config, nullptr);
    return config;
}

// Spells the placed glyphs in layout order, with '#' for codes outside ASCII. Blanks have no
// glyph, so "AB AB AB" comes back as "ABABAB".
std::string codes(const BMFontConfiguration::Layout& layout) {
    std::string out;
    for (const auto& p : layout.glyphs) out += p.code < 128 ? static_cast<char>(p.code) : '#';
    return out;
}

} // namespace

TEST(BMFontConfiguration, ReadsCommonPageCharAndKerningLines) {
    BMFontConfiguration* config = blocks();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getFace(), "Blocks");
    EXPECT_EQ(config->getLineHeight(), 18);
    EXPECT_EQ(config->getBase(), 16);
    ASSERT_EQ(config->getPages().size(), 1u);
    // The page's file name is resolved against the directory of the .fnt file.
    EXPECT_EQ(config->getPages()[0], std::string(LB_TEST_FIXTURES) + "/bmfont/blocks.png");
    const auto* b = config->glyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, Rect(10, 0, 7, 12));
    EXPECT_EQ(b->xOffset, 1);
    EXPECT_EQ(b->yOffset, 4);
    EXPECT_EQ(b->xAdvance, 9);
    EXPECT_NE(config->glyph(0x416), nullptr);
    EXPECT_EQ(config->glyph('z'), nullptr);
    // Kerning belongs to an ordered pair: A before V is tightened by 2, while the reverse pair has
    // no entry and gives 0.
    EXPECT_EQ(config->kerning('A', 'V'), -2);
    EXPECT_EQ(config->kerning('V', 'A'), 0);
    // A second request for the same path must return the same object, not an equal copy.
    EXPECT_EQ(BMFontConfiguration::cached(kFnt), config);
}

TEST(BMFontConfiguration, RefusesDescriptionsWithoutCommonOrPage) {
    AutoreleasePoolScope pool;
    EXPECT_EQ(BMFontConfiguration::cached("/nonexistent.fnt"), nullptr);
    EXPECT_EQ(BMFontConfiguration::createWithString("page id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 height=1\n", ""), nullptr);
    EXPECT_EQ(BMFontConfiguration::createWithString("common lineHeight=10 base=8\n", ""), nullptr);
    EXPECT_EQ(BMFontConfiguration::createWithString("", ""), nullptr);
    // A glyph on a page that was never declared is dropped, the rest stays usable.
    BMFontConfiguration* config = BMFontConfiguration::createWithString(
        "common lineHeight=10 base=8\r\npage id=0 file=\"a b.png\"\r\nchar id=65 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\r\n"
        "char id=66 x=1 y=2 width=3 height=4 xadvance=5 page=3\r\n",
        "/fonts/");
    ASSERT_NE(config, nullptr);
    // The input has CRLF line ends and a blank inside the quoted name. Neither may cut the name
    // short or leave a stray character in it.
    EXPECT_EQ(config->getPages()[0], "/fonts/a b.png");
    EXPECT_NE(config->glyph('A'), nullptr);
    EXPECT_EQ(config->glyph('B'), nullptr);
}

TEST(BMFontConfiguration, NumbersNoCodeOrPageCanBeAreIgnored) {
    AutoreleasePoolScope pool;
    // Codes and pages beyond any range (2^32 + 512, NaN, 3e9) name no glyph; they must not wrap
    // around onto a real one.
    BMFontConfiguration* config = BMFontConfiguration::createWithString(
        "common lineHeight=10 base=8\npage id=0 file=\"a.png\"\n"
        "char id=4294967808 x=1 y=2 width=3 height=4 xadvance=5 page=0\n"
        "char id=nan x=1 y=2 width=3 height=4 xadvance=5 page=0\n"
        "char id=66 x=1 y=2 width=3 height=4 xadvance=5 page=3e9\n"
        "char id=67 x=1 y=2 width=3 height=4 xadvance=5\n"
        "kerning first=4294967808 second=67 amount=3\n"
        "kerning first=67 second=67 amount=-1\n",
        "");
    ASSERT_NE(config, nullptr);
    // Cut to 32 bits, 4294967808 would become 512, which is 0x200, so a wrapped code would show up
    // here.
    EXPECT_EQ(config->glyph(0x200), nullptr);
    EXPECT_EQ(config->glyph(0), nullptr);
    EXPECT_EQ(config->glyph('B'), nullptr);
    EXPECT_NE(config->glyph('C'), nullptr); // no page given: page 0
    EXPECT_EQ(config->kerning(0x200, 'C'), 0);
    EXPECT_EQ(config->kerning('C', 'C'), -1);
    // A page line whose number is out of range does not count as a page, so the description is
    // refused like one without a page line.
    EXPECT_EQ(BMFontConfiguration::createWithString("common lineHeight=10 base=8\npage id=1e10 file=\"a.png\"\n", ""), nullptr);
    EXPECT_EQ(BMFontConfiguration::createWithString("common lineHeight=10 base=8\npage id=nan file=\"a.png\"\n", ""), nullptr);
}

TEST(BMFontConfiguration, PlacesGlyphsFromOffsetsAdvancesAndKerning) {
    const auto layout = blocks()->layout("ABV", 0, TextAlignment::Left);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.width, 9 + 9 + 9);
    EXPECT_EQ(layout.height, 18);
    EXPECT_EQ(layout.lineCount, 1);
    // Lower-left corners, y up: top of the line (18) - yoffset (4) - height (12) = 2.
    EXPECT_EQ(layout.glyphs[0].x, 0);
    EXPECT_EQ(layout.glyphs[0].y, 2);
    // A glyph's x is the pen position plus its xoffset: the pen stands at 9 after "A", and B's
    // offset is 1.
    EXPECT_EQ(layout.glyphs[1].x, 9 + 1);
    EXPECT_EQ(layout.glyphs[2].x, 18);
    const auto kerned = blocks()->layout("AV", 0, TextAlignment::Left);
    // The kerning of -2 moves the pen before V from 9 to 7, which also shortens the line to 7 + 9
    // = 16.
    EXPECT_EQ(kerned.glyphs[1].x, 9 - 2);
    EXPECT_EQ(kerned.width, 16);
    // A descender sits lower: 18 - 8 - 11 = -1.
    EXPECT_EQ(blocks()->layout("g", 0, TextAlignment::Left).glyphs[0].y, -1);
}

TEST(BMFontConfiguration, DecodesUtf8AndSkipsMissingCharacters) {
    // The escaped bytes are the UTF-8 form of ä. The fixture has no 'z', so four characters give
    // three glyphs.
    const auto layout = blocks()->layout("\xC3\xA4zЖ1", 0, TextAlignment::Left);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[0].code, 0xE4u);
    EXPECT_EQ(layout.glyphs[1].code, 0x416u);
    // The skipped 'z' adds no advance: Ж starts right after the 8 of ä.
    EXPECT_EQ(layout.glyphs[1].x, 8);
    EXPECT_EQ(layout.glyphs[2].code, U'1');
    EXPECT_EQ(layout.width, 8 + 11 + 7);
}

TEST(BMFontConfiguration, LineBreaksAndWrapStackLinesDownwards) {
    const auto two = blocks()->layout("A\nB", 0, TextAlignment::Left);
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_EQ(two.height, 36);
    EXPECT_EQ(two.glyphs[0].y, 36 - 4 - 12);
    EXPECT_EQ(two.glyphs[1].y, 18 - 4 - 12);
    EXPECT_EQ(two.glyphs[1].line, 1);

    // "AB" advances 18, a space 5: "AB AB" is 41 wide and fits into 45, the third word wraps.
    const auto wrapped = blocks()->layout("AB AB AB", 45, TextAlignment::Left);
    // With a width given, the layout reports that width and not the 41 of its widest line.
    EXPECT_EQ(wrapped.width, 45);
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_EQ(codes(wrapped), "ABABAB");
    EXPECT_EQ(wrapped.glyphs[2].x, 18 + 5);
    EXPECT_EQ(wrapped.glyphs[4].line, 1);
    // The blank at the wrap is dropped; otherwise the second line would start at 5.
    EXPECT_EQ(wrapped.glyphs[4].x, 0);

    // A word longer than the line breaks between characters.
    const auto broken = blocks()->layout("ABABA", 20, TextAlignment::Left);
    EXPECT_EQ(broken.lineCount, 3);
    EXPECT_EQ(broken.glyphs[2].line, 1);
    EXPECT_EQ(broken.glyphs[2].x, 0);
}

TEST(BMFontConfiguration, AlignmentShiftsEachLineInsideTheWidth) {
    struct Case {
        TextAlignment alignment;
        float firstLineX; // "A" (9 wide) in an 18-wide box
    };
    for (const Case c : {Case{TextAlignment::Left, 0}, Case{TextAlignment::Center, 4.5f}, Case{TextAlignment::Right, 9}}) {
        // Without a width the lines align inside the widest one, so "AB" sets the 18 and leaves
        // "A" 9 to spare.
        const auto layout = blocks()->layout("A\nAB", 0, c.alignment);
        EXPECT_EQ(layout.width, 18);
        EXPECT_EQ(layout.glyphs[0].x, c.firstLineX) << static_cast<int>(c.alignment);
        EXPECT_EQ(layout.glyphs[1].x, 0);
    }
    const auto boxed = blocks()->layout("A", 40, TextAlignment::Right);
    EXPECT_EQ(boxed.width, 40);
    EXPECT_EQ(boxed.glyphs[0].x, 31);
}

TEST(BMFontConfiguration, EmptyTextHasNoGlyphsAndNoSize) {
    const auto layout = blocks()->layout("", 0, TextAlignment::Left);
    EXPECT_TRUE(layout.glyphs.empty());
    EXPECT_EQ(layout.width, 0);
    // Empty text does not even take the height of one line.
    EXPECT_EQ(layout.height, 0);
}
