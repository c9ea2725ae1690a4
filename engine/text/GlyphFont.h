#pragma once

#include "engine/render/AtlasPages.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_LibraryRec_* FT_Library;
typedef struct hb_font_t hb_font_t;
typedef struct hb_buffer_t hb_buffer_t;

namespace engine {

// One TrueType font file at one pixel size, measured and drawn character by character exactly
// as SDL_ttf lays out and renders a whole line: the advances and the pair kerning are HarfBuzz's
// (shaped with the settings SDL_ttf shapes with), the boxes are SDL_ttf's glyph metrics and the
// ink of a character is SDL_ttf's own rendering of it. Ink is copied into the shared atlas pages
// the first time a character is shown and stays there. Every length is in pixels; advances and
// kerning are 26.6 fixed point, as the shaper gives them. GL thread only (placing uploads).
class GlyphFont {
public:
    struct Glyph {
        char32_t codePoint = 0;
        int advance = 0;        // 26.6
        int minX = 0, maxX = 0; // the glyph's box from the pen's whole-pixel position
        int maxY = 0;           // its top above the baseline
        // The ink with a transparent ring of one pixel: inkWidth x inkHeight pixels whose top
        // left lies at (inkX, inkY) from the pen's whole-pixel position on the line's top row.
        int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
        bool rasterised = false; // its ink box is known
        bool placed = false;     // the ink is in a page (slot)
        bool unplaceable = false;
        AtlasPages::Slot slot;
        bool hasInk() const { return inkWidth > 0 && inkHeight > 0; }
    };

    // Null when the face cannot be opened or is not scalable. ttf is the font TextRasterizer
    // renders the same file and size with (borrowed, kept open by it).
    static GlyphFont* create(FT_Library library, const std::string& path, int pixelSize, TTF_Font* ttf);
    ~GlyphFont();
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    const std::string& getPath() const { return m_path; }
    int getPixelSize() const { return m_pixelSize; }
    int getAscent() const { return m_ascent; }
    int getLineSkip() const { return m_lineSkip; }

    // The measured glyph of the character (its ink is rasterised by place). The reference stays
    // valid for the font's life.
    Glyph& glyph(char32_t codePoint);
    // The change of the left character's advance when the right one follows it (26.6).
    int kerning(char32_t left, char32_t right);
    // Rasterises the glyph's ink and copies it into a page, once. True when the glyph is ready to
    // draw: placed, or without ink. False when its ink does not fit a page or the upload failed
    // (a failed upload is tried again next time).
    bool place(Glyph& glyph);

private:
    GlyphFont() = default;
    // The shaped advance of the characters' first glyph and their glyph count.
    int shapedFirstAdvance(const char32_t* text, int length, unsigned& glyphs);
    // Renders the glyph's ink (premultiplied white, with the ring) and sets its ink box. A
    // character SDL_ttf renders nothing for (no advance, no ink) has no ink.
    bool rasterise(Glyph& glyph, std::vector<std::uint8_t>& rgba);

    std::string m_path;
    int m_pixelSize = 0;
    int m_ascent = 0;
    int m_lineSkip = 0;
    bool m_kerning = false;
    TTF_Font* m_ttf = nullptr;
    FT_Face m_face = nullptr;
    hb_font_t* m_shaper = nullptr;
    hb_buffer_t* m_buffer = nullptr;
    Glyph* m_latin[256] = {};
    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::unordered_map<std::uint64_t, int> m_kerningPairs;
};

} // namespace engine
