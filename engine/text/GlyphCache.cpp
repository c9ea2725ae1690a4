/*
 * Turns a font name into a file path, and a path with a pixel size into a glyph font that is made
 * on first use and then kept. fontFile() gives the path that font() takes. The SDL_ttf font behind
 * each glyph font comes from TextRasterizer.
 */
#include "engine/text/GlyphCache.h"

#include "engine/data/FileUtils.h"
#include "engine/text/GlyphFont.h"
#include "engine/text/TextRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

GlyphCache* GlyphCache::getInstance() {
    // Never destroyed: like the rasteriser's fonts, glyphs live until the process ends.
    static GlyphCache* instance = new GlyphCache();
    return instance;
}

GlyphCache::GlyphCache() {
    // With a null library GlyphFont::create refuses each request, so font() returns null.
    if (FT_Init_FreeType(&m_library) != 0) m_library = nullptr;
}

std::string GlyphCache::fontFile(const std::string& fontName) {
    const FileUtils* files = FileUtils::getInstance();
    if (files->getSearchPaths() != m_filesSearchPaths || files->getResourceRoot() != m_filesRoot) {
        m_files.clear();
        m_filesSearchPaths = files->getSearchPaths();
        m_filesRoot = files->getResourceRoot();
    }
    auto found = m_files.find(fontName);
    if (found != m_files.end()) return found->second;
    bool fellBack = true;
    std::string path = TextRasterizer::getInstance()->resolveFontPath(fontName, &fellBack);
    if (!fellBack) m_files.emplace(fontName, path);
    return path;
}

GlyphFont* GlyphCache::font(const std::string& file, int pixelSize) {
    // Repeated requests for one font skip building the key; m_last stays valid since fonts are
    // never removed.
    if (m_last != nullptr && m_last->getPixelSize() == pixelSize && m_last->getPath() == file) return m_last;
    auto key = std::make_pair(file, pixelSize);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) return m_last = found->second.get();
    TTF_Font* ttf = TextRasterizer::getInstance()->font(file, pixelSize);
    GlyphFont* made = ttf != nullptr ? GlyphFont::create(m_library, file, pixelSize, ttf) : nullptr;
    // A failure is not stored, so the next call tries again.
    if (made == nullptr) return nullptr;
    m_fonts.emplace(std::move(key), std::unique_ptr<GlyphFont>(made));
    return m_last = made;
}

} // namespace engine
