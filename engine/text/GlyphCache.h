#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;

namespace engine {

class GlyphFont;

// The glyph fonts of the TrueType labels, kept by (font file, pixel size) for the whole process;
// each keeps its glyphs by code point. GL thread only.
class GlyphCache {
public:
    static GlyphCache* getInstance();

    // The font file for a label's font name, as TextRasterizer::resolveFontPath finds it. A name
    // found as a file is remembered while the search paths and the resource root stay the same;
    // a name that falls back is looked up again each time (its file may appear later).
    std::string fontFile(const std::string& fontName);

    // The font of the file at the pixel size; null when it cannot be opened.
    GlyphFont* font(const std::string& file, int pixelSize);

private:
    GlyphCache();

    FT_Library m_library = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<GlyphFont>> m_fonts;
    GlyphFont* m_last = nullptr;
    std::unordered_map<std::string, std::string> m_files;
    std::vector<std::string> m_filesSearchPaths;
    std::string m_filesRoot;
};

} // namespace engine
