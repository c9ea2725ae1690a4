#pragma once

#include "engine/text/GlyphFont.h"
#include "engine/text/TextAlignment.h"

#include <string>
#include <vector>

namespace engine {

// Places the characters of a UTF-8 text in a box the way TextRasterizer::render places its
// lines: the same line breaks, line widths, alignments and clipping box, measured from the
// glyph font instead of whole rendered lines. Every length is in pixels, y from the box's top.
class TextLayout {
public:
    // A shown character: its glyph and the pen's whole-pixel position on its line's top row.
    struct Placement {
        GlyphFont::Glyph* glyph = nullptr;
        int x = 0;
        int y = 0;
    };

    // Lays the text out. width/height 0 mean "from the text". False (and nothing laid out) when
    // the render would refuse: the font size, the width, the height or the resulting box larger
    // than TextRasterizer::kMaxImageSide.
    bool build(GlyphFont& font, const std::string& text, int width, int height, TextAlignment hAlignment,
               VerticalTextAlignment vAlignment);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int getLineCount() const { return m_lineCount; }
    // A rectangle in box pixels, y from the box's top.
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // The union of the laid-out lines (each as wide as its text and one line skip high, at its
    // alignment), within the box: where the text is drawn, as opposed to the box it is placed in.
    // Empty without text.
    const Box& getTextBox() const { return m_textBox; }
    // How many pixels the text needs beyond a given width (its widest word, which the layout
    // breaks between characters) and beyond a given height (its lines, which the box cuts); 0
    // when it fits or the side comes from the text.
    int getOverflowWidth() const { return m_overflowWidth; }
    int getOverflowHeight() const { return m_overflowHeight; }
    // Characters without ink (blanks) are placed too.
    const std::vector<Placement>& getPlacements() const { return m_placements; }

    // TextRasterizer::layoutLines on the glyph font: breaks at "\n" and, when maxWidth > 0, between
    // words (a word wider than the line between characters); blanks at a wrap are dropped.
    static std::vector<std::u32string> breakLines(GlyphFont& font, const std::u32string& text, int maxWidth);
    // TextRasterizer::lineWidth on the glyph font.
    static int lineWidth(GlyphFont& font, const std::u32string& line);

private:
    int m_width = 0;
    int m_height = 0;
    int m_lineCount = 0;
    Box m_textBox;
    int m_overflowWidth = 0;
    int m_overflowHeight = 0;
    std::vector<Placement> m_placements;
};

} // namespace engine
