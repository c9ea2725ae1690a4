/*
 * Measures and renders single characters of one font at one size. HarfBuzz, on a FreeType face
 * opened here, supplies the advances and pair kerning, while the borrowed SDL_ttf font supplies
 * the boxes and the pixels; both must be at the same size or the measures and the ink would
 * disagree. A glyph is measured on first request and cached. Later, place() rasterises it, trims
 * it to its ink and copies it to an atlas page, with flags on the glyph recording how far it got.
 */
#include "engine/text/GlyphFont.h"

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <vector>

namespace engine {

GlyphFont* GlyphFont::create(FT_Library library, const std::string& path, int pixelSize, TTF_Font* ttf) {
    if (library == nullptr || ttf == nullptr || pixelSize <= 0) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return nullptr;
    // SDL_ttf sizes a scalable face like this (72 dpi) and shapes with these load flags.
    if (!FT_IS_SCALABLE(face) || FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    auto* font = new GlyphFont();
    font->m_path = path;
    font->m_pixelSize = pixelSize;
    font->m_ttf = ttf;
    font->m_face = face;
    font->m_ascent = TTF_FontAscent(ttf);
    font->m_lineSkip = TTF_FontLineSkip(ttf);
    font->m_kerning = FT_HAS_KERNING(face);
    // The shaper takes its own reference to the face, so the destructor can release the two
    // separately. It must be made after the size is set, since it takes its scale from the face.
    font->m_shaper = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(font->m_shaper, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
    font->m_buffer = hb_buffer_create();
    return font;
}

GlyphFont::~GlyphFont() {
    if (m_buffer != nullptr) hb_buffer_destroy(m_buffer);
    if (m_shaper != nullptr) hb_font_destroy(m_shaper);
    if (m_face != nullptr) FT_Done_Face(m_face);
}

int GlyphFont::shapedFirstAdvance(const char32_t* text, int length, unsigned& glyphs) {
    // One buffer serves all calls. Clearing also resets direction and script, so they are set
    // again each time.
    hb_buffer_clear_contents(m_buffer);
    hb_buffer_set_direction(m_buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(m_buffer, HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf32(m_buffer, reinterpret_cast<const std::uint32_t*>(text), length, 0, length);
    const hb_feature_t kern{HB_TAG('k', 'e', 'r', 'n'), m_kerning ? 1u : 0u, HB_FEATURE_GLOBAL_START,
                            HB_FEATURE_GLOBAL_END};
    hb_shape(m_shaper, m_buffer, &kern, 1);
    glyphs = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(m_buffer, &glyphs);
    return glyphs > 0 ? positions[0].x_advance : 0;
}

GlyphFont::Glyph& GlyphFont::glyph(char32_t codePoint) {
    // The array is a shortcut for codes below 256. It and the returned references point into
    // m_glyphs, whose elements stay put when the table grows.
    if (codePoint < 256 && m_latin[codePoint] != nullptr) return *m_latin[codePoint];
    auto found = m_glyphs.find(codePoint);
    if (found != m_glyphs.end()) return found->second;

    Glyph& g = m_glyphs[codePoint];
    g.codePoint = codePoint;
    unsigned count = 0;
    g.advance = shapedFirstAdvance(&codePoint, 1, count);
    int minY = 0, advance = 0;
    if (TTF_GlyphMetrics32(m_ttf, codePoint, &g.minX, &g.maxX, &minY, &g.maxY, &advance) != 0) {
        g.minX = g.maxX = g.maxY = 0;
    }
    if (codePoint < 256) m_latin[codePoint] = &g;
    return g;
}

int GlyphFont::kerning(char32_t left, char32_t right) {
    if (!m_kerning) return 0;
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    auto found = m_kerningPairs.find(key);
    if (found != m_kerningPairs.end()) return found->second;
    const char32_t pair[2] = {left, right};
    unsigned count = 0;
    // Shaping the pair and subtracting the left glyph's lone advance leaves the kerning: 592
    // against 640 gives -48, which is -0.75 pixel in 26.6.
    const int shaped = shapedFirstAdvance(pair, 2, count);
    // Two characters that shape into one glyph (a ligature) are measured as separate glyphs.
    const int delta = count == 2 ? shaped - glyph(left).advance : 0;
    m_kerningPairs.emplace(key, delta);
    return delta;
}

bool GlyphFont::rasterise(Glyph& g, std::vector<std::uint8_t>& rgba) {
    // SDL_ttf renders one character as a one-glyph line: the pen at the surface's left edge (or
    // further right when the glyph reaches left of it) and the line's top row at the top (or
    // lower when the glyph reaches above the ascent).
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(m_ttf, g.codePoint, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        // Marked as rasterised with no ink, so place() reports it ready and does not render it
        // again.
        g.inkWidth = g.inkHeight = 0;
        g.rasterised = true;
        return true;
    }
    SDL_Surface* surface = rendered;
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (surface == nullptr) return false;
    }
    SDL_LockSurface(surface);
    auto alpha = [&](int x, int y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 y * surface->pitch);
        return static_cast<std::uint8_t>(row[x] >> 24);
    };
    // Inverted bounds: right stays -1 when no pixel has alpha, which marks a glyph without ink.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alpha(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    g.inkWidth = g.inkHeight = 0;
    if (right >= 0) {
        // Undoes the shift SDL_ttf gave the pen. With minX -2 the pen is at column 2, so ink
        // starting at column 0 gets inkX 0 - 2 - 1 = -3, the last 1 being the ring.
        const int startX = g.minX < 0 ? -g.minX : 0;
        const int startY = m_ascent - g.maxY < 0 ? g.maxY - m_ascent : 0;
        g.inkX = left - startX - 1;
        g.inkY = top - startY - 1;
        // Inclusive bounds plus the ring: columns 4 to 9 are 6 wide, and 9 - 4 + 3 gives 8.
        g.inkWidth = right - left + 3;
        g.inkHeight = bottom - top + 3;
        // White with premultiplied alpha, the ring transparent.
        rgba.assign(static_cast<std::size_t>(g.inkWidth) * static_cast<std::size_t>(g.inkHeight) * 4, 0);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const std::uint8_t a = alpha(x, y);
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y - top + 1) * g.inkWidth + (x - left + 1)) * 4];
                p[0] = p[1] = p[2] = p[3] = a;
            }
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    g.rasterised = true;
    return true;
}

bool GlyphFont::place(Glyph& g) {
    if (g.placed) return true;
    if (g.unplaceable) return false;
    if (g.rasterised && !g.hasInk()) return true;
    std::vector<std::uint8_t> rgba;
    // The pixels are not kept between calls, so a glyph whose upload failed is rendered again
    // here.
    if (!rasterise(g, rgba)) return false;
    if (!g.hasInk()) return true;
    if (g.inkWidth > AtlasPages::kMaxPackedSide || g.inkHeight > AtlasPages::kMaxPackedSide) {
        // The ink size will not change, so later calls fail at once without rendering.
        g.unplaceable = true;
        return false;
    }
    if (!AtlasPages::getInstance()->place(rgba.data(), g.inkWidth, g.inkHeight, g.slot)) return false;
    g.placed = true;
    return true;
}

} // namespace engine
