/*
 * Reads a bitmap font description line by line into metrics, page paths, glyphs and kerning pairs,
 * then uses them to lay out text. Layout works in two passes: it first breaks the text into lines
 * by measured advance, then walks each line with a pen to place the glyphs. Both passes must move
 * the pen alike, or lines would overflow or miss their alignment. Parsed configurations are shared
 * through a process-wide cache keyed by full path.
 */
#include "engine/text/BMFontConfiguration.h"

#include "engine/base/Retained.h"
#include "engine/base/Utf8.h"
#include "engine/data/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// key=value pairs of one description line; values may be quoted.
std::map<std::string, std::string> attributes(const std::string& line, std::size_t from) {
    std::map<std::string, std::string> out;
    std::size_t pos = from;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) ++pos;
        const std::size_t eq = line.find('=', pos);
        if (eq == std::string::npos) break;
        const std::string key = line.substr(pos, eq - pos);
        pos = eq + 1;
        std::string value;
        if (pos < line.size() && line[pos] == '"') {
            const std::size_t close = line.find('"', pos + 1);
            // An unclosed quote takes the rest of the line; pos then passes the end and the loop
            // stops.
            const std::size_t end = close == std::string::npos ? line.size() : close;
            value = line.substr(pos + 1, end - pos - 1);
            pos = end + 1;
        } else {
            std::size_t end = pos;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            value = line.substr(pos, end - pos);
            pos = end;
        }
        out[key] = value;
    }
    return out;
}

float number(const std::map<std::string, std::string>& a, const char* key) {
    const auto it = a.find(key);
    // A missing or non-numeric value reads as 0, so a char line without a page attribute lands on
    // page 0.
    return it == a.end() ? 0.0f : std::strtof(it->second.c_str(), nullptr);
}

// A number that must be a character code; false for anything (NaN, huge, negative) that no
// code can be, so it is never converted out of range.
bool codeIn(const std::map<std::string, std::string>& a, const char* key, char32_t& code) {
    const float value = number(a, key);
    if (!(value >= 0 && value <= 0x10FFFF)) return false;
    code = static_cast<char32_t>(value);
    return true;
}

std::map<std::string, Retained<BMFontConfiguration>>& cache() {
    static auto* entries = new std::map<std::string, Retained<BMFontConfiguration>>();
    return *entries;
}

} // namespace

BMFontConfiguration* BMFontConfiguration::cached(const std::string& fntFile) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fntFile);
    auto it = cache().find(path);
    if (it != cache().end()) return it->second;
    const auto text = FileUtils::getInstance()->getStringFromFile(path);
    // A failed read or parse is not remembered, so the next call tries the file again.
    if (!text) return nullptr;
    const std::size_t slash = path.rfind('/');
    BMFontConfiguration* config = createWithString(*text, slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
    if (config != nullptr) cache()[path] = config;
    return config;
}

void BMFontConfiguration::purgeCache() { cache().clear(); }

BMFontConfiguration* BMFontConfiguration::createWithString(const std::string& description, const std::string& directory) {
    auto* config = new BMFontConfiguration();
    if (!config->parse(description, directory)) {
        delete config;
        return nullptr;
    }
    config->autorelease();
    return config;
}

bool BMFontConfiguration::parse(const std::string& description, const std::string& directory) {
    std::istringstream in(description);
    std::string line;
    bool haveCommon = false;
    while (std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        const std::string tag = line.substr(0, space);
        if (space == std::string::npos) continue;
        const auto a = attributes(line, space + 1);
        if (tag == "info") {
            m_face = a.count("face") ? a.at("face") : std::string();
            m_size = number(a, "size");
        } else if (tag == "common") {
            m_lineHeight = number(a, "lineHeight");
            m_base = number(a, "base");
            haveCommon = true;
        } else if (tag == "page") {
            const float pageId = number(a, "id");
            // Written as a negated range so that NaN is refused too. The upper limit also bounds
            // the resize below to 256 entries.
            if (!(pageId >= 0 && pageId <= 255) || !a.count("file")) return false;
            const int id = static_cast<int>(pageId);
            // Page ids may come in any order: id 2 first makes three entries, with 0 and 1 left
            // empty until their own lines fill them.
            if (m_pages.size() <= static_cast<std::size_t>(id)) m_pages.resize(id + 1);
            m_pages[id] = directory + a.at("file");
        } else if (tag == "char") {
            Glyph g;
            g.rect = Rect(number(a, "x"), number(a, "y"), number(a, "width"), number(a, "height"));
            g.xOffset = number(a, "xoffset");
            g.yOffset = number(a, "yoffset");
            g.xAdvance = number(a, "xadvance");
            // A page number out of range becomes -1 and the glyph is dropped below.
            const float page = number(a, "page");
            g.page = page >= 0 && page <= 255 ? static_cast<int>(page) : -1;
            char32_t id = 0;
            // A repeated id replaces the earlier glyph. Whether its page exists is checked only
            // after the last line, since page lines may follow char lines.
            if (codeIn(a, "id", id)) m_glyphs[id] = g;
        } else if (tag == "kerning") {
            char32_t first = 0;
            char32_t second = 0;
            if (codeIn(a, "first", first) && codeIn(a, "second", second)) m_kernings[{first, second}] = number(a, "amount");
        }
    }
    if (!haveCommon || m_pages.empty()) return false;
    // Glyphs on pages that were never declared cannot be drawn.
    for (auto it = m_glyphs.begin(); it != m_glyphs.end();) {
        const bool valid = it->second.page >= 0 && static_cast<std::size_t>(it->second.page) < m_pages.size() &&
                           !m_pages[it->second.page].empty();
        it = valid ? std::next(it) : m_glyphs.erase(it);
    }
    return true;
}

const BMFontConfiguration::Glyph* BMFontConfiguration::glyph(char32_t code) const {
    const auto it = m_glyphs.find(code);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

float BMFontConfiguration::kerning(char32_t first, char32_t second) const {
    const auto it = m_kernings.find({first, second});
    return it == m_kernings.end() ? 0.0f : it->second;
}

BMFontConfiguration::Layout BMFontConfiguration::layout(const std::string& text, float lineWidth, TextAlignment alignment) const {
    using Line = std::u32string;
    // Measures a line the way the placing loop below walks it. A character the font lacks is
    // skipped without resetting previous, so kerning applies between the two glyphs that end up
    // side by side.
    auto advance = [this](const Line& line) {
        float pen = 0;
        char32_t previous = 0;
        for (char32_t c : line) {
            const Glyph* g = glyph(c);
            if (g == nullptr) continue;
            if (previous != 0) pen += kerning(previous, c);
            pen += g->xAdvance;
            previous = c;
        }
        return pen;
    };

    // Break into lines.
    std::vector<Line> lines;
    Line paragraph;
    // Adds a paragraph's lines, filling each with as many words as fit. With a width of 50 and 10
    // per character, "abc de" measures 60, so it becomes "abc" and "de". A paragraph that fits is
    // kept as it is; in a wrapped one, runs of spaces shrink to one and spaces at a break
    // disappear.
    auto flushParagraph = [&]() {
        if (lineWidth <= 0 || advance(paragraph) <= lineWidth) {
            lines.push_back(paragraph);
            return;
        }
        Line line;
        std::size_t pos = 0;
        while (pos < paragraph.size()) {
            std::size_t end = paragraph.find(U' ', pos);
            if (end == Line::npos) end = paragraph.size();
            Line word = paragraph.substr(pos, end - pos);
            const Line candidate = line.empty() ? word : line + U' ' + word;
            if (advance(candidate) <= lineWidth) {
                line = candidate;
            } else {
                if (!line.empty()) lines.push_back(line);
                line.clear();
                while (word.size() > 1 && advance(word) > lineWidth) {
                    // Starting at one character makes each round shorten the word even when a
                    // single glyph is wider than the line. At width 50 and 10 per character,
                    // "abcdefg" gives "abcde" and leaves "fg", which the next word may join.
                    std::size_t cut = 1;
                    while (cut < word.size() && advance(word.substr(0, cut + 1)) <= lineWidth) ++cut;
                    lines.push_back(word.substr(0, cut));
                    word.erase(0, cut);
                }
                line = word;
            }
            pos = end;
            while (pos < paragraph.size() && paragraph[pos] == U' ') ++pos;
        }
        lines.push_back(line);
    };
    if (!text.empty()) {
        for (char32_t c : Utf8::decode(text)) {
            if (c == U'\n') {
                flushParagraph();
                paragraph.clear();
            } else {
                paragraph.push_back(c);
            }
        }
        // The last paragraph has no "\n" to end it. Text ending in "\n" thus gains an empty last
        // line, while empty text gives no lines and height 0.
        flushParagraph();
    }

    Layout out;
    out.lineCount = static_cast<int>(lines.size());
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, advance(line));
    out.width = lineWidth > 0 ? lineWidth : widest;
    out.height = m_lineHeight * static_cast<float>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With width 100 and a line of 60, free is 40: the pen starts at 20 when centred and at 40
        // when right-aligned. It can be negative when one glyph is wider than lineWidth.
        const float free = out.width - advance(lines[i]);
        float pen = alignment == TextAlignment::Center ? free / 2 : alignment == TextAlignment::Right ? free : 0;
        // y grows upwards, so the first line starts at the full height: two lines of 20 have their
        // tops at 40 and 20.
        const float top = out.height - m_lineHeight * static_cast<float>(i);
        char32_t previous = 0;
        for (char32_t c : lines[i]) {
            const Glyph* g = glyph(c);
            if (g == nullptr) continue;
            if (previous != 0) pen += kerning(previous, c);
            // Blanks only advance the pen.
            if (g->rect.size.width <= 0 || g->rect.size.height <= 0) {
                pen += g->xAdvance;
                previous = c;
                continue;
            }
            Placement p;
            p.code = c;
            // Points into m_glyphs, so the layout must not outlive this configuration.
            p.glyph = g;
            p.x = pen + g->xOffset;
            // From a top of 40, a yOffset of 3 and a height of 12 put the lower edge at 25.
            p.y = top - g->yOffset - g->rect.size.height;
            p.line = static_cast<int>(i);
            out.glyphs.push_back(p);
            pen += g->xAdvance;
            previous = c;
        }
    }
    return out;
}

} // namespace engine
