#pragma once

#include "engine/base/Object.h"
#include "engine/base/Rect.h"
#include "engine/text/TextAlignment.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A bitmap font read from a BMFont text description (".fnt": info, common, page, char and
// kerning lines). Every metric is in pixels of the page images. Configurations are cached by
// full path for the process.
class BMFontConfiguration : public Object {
public:
    struct Glyph {
        Rect rect;          // in the page image, pixels, origin top left
        float xOffset = 0;  // from the pen to the glyph's left edge
        float yOffset = 0;  // from the line's top down to the glyph's top edge
        float xAdvance = 0;
        int page = 0;
    };
    // One glyph of a laid-out text: its page rectangle and where its lower-left corner goes in
    // the text box (pixels, origin bottom left, y up).
    struct Placement {
        char32_t code = 0;
        const Glyph* glyph = nullptr;
        float x = 0;
        float y = 0;
        int line = 0;
    };
    struct Layout {
        std::vector<Placement> glyphs;
        float width = 0;
        float height = 0;
        int lineCount = 0;
    };

    // The cached configuration for the file (through FileUtils), parsed on first use; null when
    // the file cannot be read or has no page or no common line.
    static BMFontConfiguration* cached(const std::string& fntFile);
    static void purgeCache();
    // Parses description text; pages are resolved relative to directory.
    static BMFontConfiguration* createWithString(const std::string& description, const std::string& directory);

    float getLineHeight() const { return m_lineHeight; }
    float getBase() const { return m_base; }
    const std::string& getFace() const { return m_face; }
    float getSize() const { return m_size; }
    // Full paths of the page images, by page id.
    const std::vector<std::string>& getPages() const { return m_pages; }
    const Glyph* glyph(char32_t code) const;
    float kerning(char32_t first, char32_t second) const;

    // Places the UTF-8 text: lines at "\n", and when lineWidth > 0 also between words (a word
    // longer than the line is broken between characters). Blank glyphs (spaces) only advance. Width is lineWidth when given, else
    // the widest line; lines are aligned inside it. Characters the font lacks are skipped.
    Layout layout(const std::string& text, float lineWidth, TextAlignment alignment) const;

private:
    bool parse(const std::string& description, const std::string& directory);

    std::string m_face;
    float m_size = 0;
    float m_lineHeight = 0;
    float m_base = 0;
    std::vector<std::string> m_pages;
    std::map<char32_t, Glyph> m_glyphs;
    std::map<std::pair<char32_t, char32_t>, float> m_kernings;
};

} // namespace engine
