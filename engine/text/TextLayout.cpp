/*
 * Turns a text into glyph positions inside a box without rendering it. build() decodes the UTF-8,
 * has breakLines split it, measures each line, fixes the box size and then places the glyphs line
 * by line. All measuring goes through LineMeter, so wrapping, alignment and placing agree on a
 * line's width. The meter keeps running state for one line, so each line needs a fresh one.
 */
#include "engine/text/TextLayout.h"

#include "engine/base/Utf8.h"
#include "engine/text/TextRasterizer.h"

#include <algorithm>

namespace engine {

namespace {

// A line measured as SDL_ttf measures it: pens in 26.6 from the shaper's advances and kerning,
// the box from every glyph's box at its pen's whole pixel and from the final pen.
class LineMeter {
public:
    explicit LineMeter(GlyphFont& font) : m_font(&font) {}

    // The glyph and its pen's whole-pixel position.
    GlyphFont::Glyph& add(char32_t c, int& pen) {
        GlyphFont::Glyph& g = m_font->glyph(c);
        if (m_count > 0) m_x += m_font->kerning(m_previous, c);
        // The pen is kept in 64ths of a pixel and only its copy is cut to whole pixels, so
        // rounding does not add up along the line: 150 becomes pixel 2, while m_x stays 150.
        pen = m_x >> 6;
        m_minX = std::min(m_minX, pen + g.minX);
        m_maxX = std::max(m_maxX, pen + g.maxX);
        // Positive only for a glyph higher than the ascent: maxY 22 with ascent 20 pushes the line
        // down by 2.
        m_top = std::max(m_top, g.maxY - m_font->getAscent());
        m_x += g.advance;
        m_previous = c;
        ++m_count;
        return g;
    }
    void add(const std::u32string& text) {
        int pen = 0;
        for (char32_t c : text) add(c, pen);
    }
    // A final blank has no ink but still moves the pen, so the larger of ink edge and pen counts.
    // With m_minX -1, m_maxX 30 and a final pen of 2048 (pixel 32) the width is 33.
    int width() const { return m_count == 0 ? 0 : std::max(m_maxX, m_x >> 6) - m_minX; }
    // Where the line's pen starts in its box: right of glyphs reaching left of it, below glyphs
    // reaching above the ascent.
    int startX() const { return -m_minX; }
    int startY() const { return m_top; }

private:
    GlyphFont* m_font;
    int m_x = 0;
    int m_minX = 0, m_maxX = 0;
    int m_top = 0;
    char32_t m_previous = 0;
    int m_count = 0;
};

// The longest prefix of the word that fits into maxWidth (at least one character).
std::size_t fittingPrefix(GlyphFont& font, const std::u32string& word, int maxWidth) {
    LineMeter meter(font);
    int pen = 0;
    meter.add(word[0], pen);
    // Starting at 1 guarantees progress: with 0, a glyph wider than maxWidth would keep the
    // caller's loop cutting nothing for ever.
    std::size_t best = 1;
    for (std::size_t next = 1; next < word.size(); ++next) {
        meter.add(word[next], pen);
        if (meter.width() > maxWidth) break;
        best = next + 1;
    }
    return best;
}

} // namespace

int TextLayout::lineWidth(GlyphFont& font, const std::u32string& line) {
    LineMeter meter(font);
    meter.add(line);
    return meter.width();
}

// Returns at least one line: an empty text gives one empty line, and "a\n" gives "a" and an empty
// line.
std::vector<std::u32string> TextLayout::breakLines(GlyphFont& font, const std::u32string& text, int maxWidth) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(U'\n', start);
        const std::u32string paragraph = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        // A paragraph that fits is kept as it is, with all its spaces. One that has to be wrapped
        // is rebuilt from its words, so leading spaces go and runs of spaces become one.
        if (maxWidth <= 0 || lineWidth(font, paragraph) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            // Greedy word wrap: words are separated by spaces.
            std::u32string line;
            LineMeter lineMeter(font);
            std::size_t pos = 0;
            while (pos < paragraph.size()) {
                std::size_t wordEnd = paragraph.find(U' ', pos);
                if (wordEnd == std::u32string::npos) wordEnd = paragraph.size();
                std::u32string word = paragraph.substr(pos, wordEnd - pos);
                // The candidate "line word" measured from the line's meter.
                LineMeter candidate = lineMeter;
                // The word is tried on a copy of the meter; if it does not fit, lineMeter still
                // describes the line without it.
                int pen = 0;
                if (!line.empty()) candidate.add(U' ', pen);
                candidate.add(word);
                // With maxWidth 100, a line of 60 plus a space of 5 and a word of 50 makes 115
                // (without kerning), so the word starts the next line.
                if (candidate.width() <= maxWidth) {
                    if (!line.empty()) line += U' ';
                    line += word;
                    lineMeter = candidate;
                } else {
                    if (!line.empty()) lines.push_back(line);
                    line.clear();
                    // A word wider than the line is broken between characters.
                    while (lineWidth(font, word) > maxWidth) {
                        const std::size_t cut = fittingPrefix(font, word, maxWidth);
                        lines.push_back(word.substr(0, cut));
                        word.erase(0, cut);
                    }
                    line = word;
                    // Pen, kerning partner and left overhang all belong to the old line, so
                    // measuring starts over with what is left of the word.
                    lineMeter = LineMeter(font);
                    lineMeter.add(line);
                }
                pos = wordEnd;
                while (pos < paragraph.size() && paragraph[pos] == U' ') ++pos;
            }
            // The loop stores a line only when the next word pushes it out, so the last one is
            // still pending here.
            lines.push_back(line);
        }
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    return lines;
}

bool TextLayout::build(GlyphFont& font, const std::string& text, int width, int height, TextAlignment hAlignment,
                       VerticalTextAlignment vAlignment) {
    constexpr int limit = TextRasterizer::kMaxImageSide;
    // Cleared before the first check, so a refused build leaves an empty layout and not the
    // previous one.
    m_width = m_height = m_lineCount = 0;
    m_textBox = Box();
    m_overflowWidth = m_overflowHeight = 0;
    m_placements.clear();
    if (font.getPixelSize() > limit || width > limit || height > limit) return false;

    const std::vector<char32_t> decoded = Utf8::decode(text);
    const std::u32string codePoints(decoded.begin(), decoded.end());
    // breakLines would return one empty line for an empty text, which would then be one line skip
    // high instead of 0.
    const std::vector<std::u32string> lines =
        codePoints.empty() ? std::vector<std::u32string>{} : breakLines(font, codePoints, width);
    std::vector<int> widths;
    widths.reserve(lines.size());
    int widest = 0;
    for (const std::u32string& line : lines) {
        widths.push_back(lineWidth(font, line));
        widest = std::max(widest, widths.back());
    }
    const int lineSkip = font.getLineSkip();
    const int textHeight = static_cast<int>(lines.size()) * lineSkip;
    const int boxWidth = width > 0 ? width : widest;
    const int boxHeight = height > 0 ? height : textHeight;
    // Sides taken from the text are known only now, so the limit is checked again before any size
    // is stored.
    if (boxWidth > limit || boxHeight > limit) return false;
    m_width = boxWidth;
    m_height = boxHeight;
    m_lineCount = static_cast<int>(lines.size());
    if (height > 0) m_overflowHeight = std::max(0, textHeight - height);
    if (width > 0) {
        // Every word of every paragraph, measured alone: the widest must fit the width.
        std::size_t start = 0;
        // The last word ends at size(), which sets start to size() + 1 and ends the loop. A word
        // of 64 pixels in a width of 50 gives an overflow of 14; words that fit give negative
        // values, which lose against the initial 0.
        while (start <= codePoints.size()) {
            std::size_t end = codePoints.find_first_of(U" \n", start);
            if (end == std::u32string::npos) end = codePoints.size();
            if (end > start) {
                m_overflowWidth = std::max(m_overflowWidth, lineWidth(font, codePoints.substr(start, end - start)) - width);
            }
            start = end + 1;
        }
    }
    if (m_width == 0 || m_height == 0) return true;

    int top = 0;
    // Negative when the text is taller than the box: 50 pixels of text in a height of 20 start at
    // -15 centred and at -30 at the bottom.
    if (vAlignment == VerticalTextAlignment::Center) top = (m_height - textHeight) / 2;
    if (vAlignment == VerticalTextAlignment::Bottom) top = m_height - textHeight;

    // Starts inside out, so the first non-empty line sets all four edges. If there is none, the
    // final test fails and m_textBox stays empty.
    int boxLeft = m_width, boxTop = m_height, boxRight = 0, boxBottom = 0;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u32string& line = lines[i];
        // An empty line places nothing but still takes up its row, because y0 is computed from the
        // index i.
        if (line.empty()) continue;
        int left = 0;
        if (hAlignment == TextAlignment::Center) left = (m_width - widths[i]) / 2;
        if (hAlignment == TextAlignment::Right) left = m_width - widths[i];
        const int y0 = top + static_cast<int>(i) * lineSkip;
        boxLeft = std::min(boxLeft, left);
        boxRight = std::max(boxRight, left + widths[i]);
        boxTop = std::min(boxTop, y0);
        boxBottom = std::max(boxBottom, y0 + lineSkip);
        // The line's start depends on all its glyphs: measure first, then place.
        LineMeter meter(font);
        const std::size_t first = m_placements.size();
        for (char32_t c : line) {
            Placement p;
            // add() writes the pen into p.x. The glyph is borrowed from the font, so a placement
            // is usable only as long as the font keeps that glyph.
            p.glyph = &meter.add(c, p.x);
            m_placements.push_back(p);
        }
        for (std::size_t k = first; k < m_placements.size(); ++k) {
            m_placements[k].x += left + meter.startX();
            m_placements[k].y = y0 + meter.startY();
        }
    }
    // What the box cuts off is not drawn.
    boxLeft = std::max(boxLeft, 0);
    boxTop = std::max(boxTop, 0);
    boxRight = std::min(boxRight, m_width);
    boxBottom = std::min(boxBottom, m_height);
    if (boxRight > boxLeft && boxBottom > boxTop) m_textBox = Box{boxLeft, boxTop, boxRight - boxLeft, boxBottom - boxTop};
    return true;
}

} // namespace engine
