/*
 * Finds and opens TrueType fonts and renders wrapped text into an RGBA image through SDL_ttf.
 * render() resolves the font name to a file, gets the font from the cache, breaks and measures the
 * lines, sizes the image and then copies each rendered line to its aligned place. The instance
 * owns the opened fonts and hands out plain pointers, which callers must not close.
 */
#include "engine/text/TextRasterizer.h"

#include "engine/base/Utf8.h"
#include "engine/data/FileUtils.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <sys/stat.h>

namespace engine {

namespace {

constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/";
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Requires a regular file, so a directory of the same name is not taken for a font.
bool isFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool endsWith(const std::string& s, const char* suffix) {
    const std::string_view suf(suffix);
    return s.size() >= suf.size() && s.compare(s.size() - suf.size(), suf.size(), suf) == 0;
}

// Splits off the longest prefix of the word that fits into maxWidth (at least one character).
std::size_t fittingPrefix(TTF_Font* font, const std::string& word, int maxWidth) {
    // Steps by whole UTF-8 characters so a cut never lands inside one. At least one character is
    // taken even if it is too wide, or the loop in layoutLines would never end.
    std::size_t best = Utf8::charLength(word, 0);
    for (std::size_t pos = best; pos < word.size();) {
        const std::size_t next = pos + Utf8::charLength(word, pos);
        int w = 0;
        TTF_SizeUTF8(font, word.substr(0, next).c_str(), &w, nullptr);
        if (w > maxWidth) break;
        best = next;
        pos = next;
    }
    return best;
}

} // namespace

TextRasterizer* TextRasterizer::getInstance() {
    // Never destroyed: fonts stay open until the process ends.
    static TextRasterizer* instance = new TextRasterizer();
    return instance;
}

// An SDL_ttf that is already initialised is used as it is. If starting it fails, m_ready stays
// false, font() returns null and render() returns false.
TextRasterizer::TextRasterizer() { m_ready = TTF_WasInit() > 0 || TTF_Init() == 0; }

std::string TextRasterizer::resolveFontPath(const std::string& fontName, bool* fellBack) const {
    if (fellBack != nullptr) *fellBack = false;
    if (!fontName.empty()) {
        FileUtils* files = FileUtils::getInstance();
        std::string path = files->fullPathForFilename(fontName);
        if (isFile(path)) return path;
        if (!endsWith(fontName, ".ttf")) {
            path = files->fullPathForFilename(fontName + ".ttf");
            if (isFile(path)) return path;
        }
        // A bare family name such as "DejaVuSans-Bold": look in the system's font folders.
        if (fontName.find('/') == std::string::npos) {
            const std::string file = endsWith(fontName, ".ttf") ? fontName : fontName + ".ttf";
            // "DejaVuSans-Bold" is looked for as dejavu/DejaVuSans-Bold.ttf and then directly in
            // the TrueType folder.
            for (const char* dir : {"dejavu/", ""}) {
                path = std::string(kSystemFontDir) + dir + file;
                if (isFile(path)) return path;
            }
        }
    }
    // Also set when the fallback file is missing and the result is empty, and for an empty name.
    if (fellBack != nullptr) *fellBack = true;
    return isFile(kFallbackFont) ? kFallbackFont : std::string();
}

TTF_Font* TextRasterizer::font(const std::string& path, int pixelSize) {
    if (!m_ready || path.empty() || pixelSize <= 0) return nullptr;
    // An opened font has a fixed size, so the same file at two sizes takes two entries.
    const auto key = std::make_pair(path, pixelSize);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(path.c_str(), pixelSize);
    // Failures are not cached; the next call tries to open the file again.
    if (opened == nullptr) return nullptr;
    // Set before the font is handed out, so measuring and rendering use the same hinting.
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    m_fonts.emplace(key, opened);
    return opened;
}

int TextRasterizer::lineWidth(TTF_Font* font, const std::string& line) const {
    if (line.empty()) return 0;
    int w = 0;
    // A line that cannot be measured counts as width 0 and is therefore never wrapped.
    if (TTF_SizeUTF8(font, line.c_str(), &w, nullptr) != 0) return 0;
    return w;
}

// As every "\n" ends a paragraph, an empty text gives one empty line and a trailing "\n" adds one;
// render() handles the empty text itself.
std::vector<std::string> TextRasterizer::layoutLines(TTF_Font* font, const std::string& text, int maxWidth) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (maxWidth <= 0 || lineWidth(font, paragraph) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            // Greedy word wrap: words are separated by spaces.
            std::string line;
            std::size_t pos = 0;
            while (pos < paragraph.size()) {
                std::size_t wordEnd = paragraph.find(' ', pos);
                if (wordEnd == std::string::npos) wordEnd = paragraph.size();
                std::string word = paragraph.substr(pos, wordEnd - pos);
                // The joined line is measured as a whole, since kerning means that separate widths
                // need not add up to it.
                const std::string candidate = line.empty() ? word : line + " " + word;
                if (lineWidth(font, candidate) <= maxWidth) {
                    line = candidate;
                } else {
                    if (!line.empty()) lines.push_back(line);
                    line.clear();
                    // A word wider than the line is broken between characters.
                    while (lineWidth(font, word) > maxWidth) {
                        const std::size_t cut = fittingPrefix(font, word, maxWidth);
                        lines.push_back(word.substr(0, cut));
                        word.erase(0, cut);
                    }
                    // What is left of the word starts the next line, so later words can still join
                    // it.
                    line = word;
                }
                pos = wordEnd;
                while (pos < paragraph.size() && paragraph[pos] == ' ') ++pos;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

bool TextRasterizer::render(const std::string& text, const std::string& fontName, int pixelSize, int width, int height,
                            TextAlignment hAlignment, VerticalTextAlignment vAlignment, TextImage& out) {
    out = TextImage{};
    // Checked before the font is touched, so an oversized request never opens one.
    if (pixelSize > kMaxImageSide || width > kMaxImageSide || height > kMaxImageSide) return false;
    TTF_Font* f = font(resolveFontPath(fontName), pixelSize);
    if (f == nullptr) return false;

    const std::vector<std::string> lines = text.empty() ? std::vector<std::string>{} : layoutLines(f, text, width);
    std::vector<int> widths;
    int widest = 0;
    for (const std::string& line : lines) {
        widths.push_back(lineWidth(f, line));
        widest = std::max(widest, widths.back());
    }
    const int lineSkip = TTF_FontLineSkip(f);
    const int textHeight = static_cast<int>(lines.size()) * lineSkip;
    out.width = width > 0 ? width : widest;
    out.height = height > 0 ? height : textHeight;
    if (out.width > kMaxImageSide || out.height > kMaxImageSide) {
        // The sizes were already written, so the image is reset: a refused render leaves no size
        // without pixels.
        out = TextImage{};
        return false;
    }
    out.lineCount = static_cast<int>(lines.size());
    // Four zero bytes are a transparent pixel. At the limit this is 8192 * 8192 * 4 = 268435456
    // bytes.
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    if (out.width == 0 || out.height == 0) return true;

    int top = 0;
    // Text taller than the box gives a negative top; the row check in the copy loop then drops
    // what lies outside.
    if (vAlignment == VerticalTextAlignment::Center) top = (out.height - textHeight) / 2;
    if (vAlignment == VerticalTextAlignment::Bottom) top = out.height - textHeight;

    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, lines[i].c_str(), white);
        // A line that cannot be rendered is left out; the others are still drawn and the result is
        // still true.
        if (rendered == nullptr) continue;
        // The conversion fixes the pixel layout, so the copy loop can rely on alpha being the top
        // 8 bits of each 32-bit value.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (surface == nullptr) continue;
        int left = 0;
        if (hAlignment == TextAlignment::Center) left = (out.width - widths[i]) / 2;
        if (hAlignment == TextAlignment::Right) left = out.width - widths[i];
        const int y0 = top + static_cast<int>(i) * lineSkip;
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            const int dy = y0 + y;
            if (dy < 0 || dy >= out.height) continue;
            // Rows are stepped by pitch in bytes, as a surface row may be longer than its visible
            // pixels.
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                const int dx = left + x;
                if (dx < 0 || dx >= out.width) continue;
                // For example 0x80FFFFFF gives an alpha of 128.
                const auto a = static_cast<std::uint8_t>(row[x] >> 24);
                if (a == 0) continue;
                std::uint8_t* p = &out.pixels[(static_cast<std::size_t>(dy) * out.width + dx) * 4];
                // Rendered lines can be taller than the line skip and overlap. Keeping the larger
                // alpha stops a faint edge from erasing the neighbouring line: 100 over 180 stays
                // 180. White premultiplied by alpha equals alpha, so one value fills all four
                // channels.
                const std::uint8_t v = std::max(p[3], a);
                p[0] = p[1] = p[2] = p[3] = v;
            }
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
    }
    return true;
}

} // namespace engine
