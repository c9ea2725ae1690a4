#pragma once

#include "engine/text/TextAlignment.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A rendered text block: RGBA8888 rows from the top, white glyphs with premultiplied alpha, so a
// sprite's colour tints them.
struct TextImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    int lineCount = 0;
};

// Lays out and renders UTF-8 text with TrueType fonts through SDL_ttf. Every size here is in
// pixels; the labels convert from points. Opened fonts are kept by (file, pixel size) for the
// whole process.
class TextRasterizer {
public:
    static TextRasterizer* getInstance();

    // The font file for a label's font name: the name as a file through FileUtils (also with
    // ".ttf" appended), a file of that name in the system's TrueType folder, else the fallback
    // font (DejaVu Sans). Empty when not even the fallback exists. fellBack, when given, tells
    // whether the name itself was not found.
    std::string resolveFontPath(const std::string& fontName, bool* fellBack = nullptr) const;

    // The opened font (cached), or null when the file cannot be opened.
    TTF_Font* font(const std::string& path, int pixelSize);

    // Breaks the text into lines: at every "\n", and when maxWidth > 0 also between words (a
    // word wider than the line is broken between characters). Spaces at a wrap are dropped.
    std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) const;

    // Width in pixels of one line.
    int lineWidth(TTF_Font* font, const std::string& line) const;

    // Renders the text. width/height 0 mean "from the text": the widest line, or as many lines
    // as there are. Lines are placed by the alignments inside the box; text outside a fixed
    // height is clipped. False when the font cannot be found or opened, and when the font size
    // or the image would be larger than kMaxImageSide pixels on a side (no texture could hold
    // it, and sizes from a description could ask for gigabytes).
    static constexpr int kMaxImageSide = 8192;
    bool render(const std::string& text, const std::string& fontName, int pixelSize, int width, int height,
                TextAlignment hAlignment, VerticalTextAlignment vAlignment, TextImage& out);

private:
    TextRasterizer();

    bool m_ready = false;
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
};

} // namespace engine
