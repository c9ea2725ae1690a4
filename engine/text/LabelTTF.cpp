/*
 * Draws a text either as glyph quads cut from shared atlas pages or, when that cannot be done, as
 * one texture holding the whole text. Each change of text, font, size, box or alignment ends in
 * renderText, which tries layOutGlyphs first and falls back to TextRasterizer. Whether m_glyphRuns
 * is empty is what draw uses to choose between its own quads and the plain sprite. Layout is done
 * in whole pixels at the content scale factor and mapped back to points, and the measuring queries
 * repeat that layout instead of storing it.
 */
#include "engine/text/LabelTTF.h"

#include "engine/base/Retained.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/GlyphFont.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

LabelTTF* LabelTTF::create() {
    auto* label = new LabelTTF();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextAlignment::Center, VerticalTextAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment hAlignment) {
    return create(text, fontName, fontSize, dimensions, hAlignment, VerticalTextAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelTTF::LabelTTF() = default;
LabelTTF::~LabelTTF() = default;

bool LabelTTF::init() { return initWithString("", "", 12); }

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment) {
    if (!Sprite::init()) return false;
    m_text = text;
    m_shown = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    // Opens the gate in renderText, which until now only stores the string; the fields above must
    // be set first because refresh renders from them.
    m_ready = true;
    refresh();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    // Both strings are compared because renderText can show something other than m_text, such as a
    // placeholder; setting the same text again must then still bring it back.
    if (text == m_text && m_shown == m_text) return;
    m_text = text;
    renderText(text);
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == m_fontName) return;
    m_fontName = fontName;
    refresh();
}

void LabelTTF::setFontSize(float size) {
    if (size == m_fontSize) return;
    m_fontSize = size;
    refresh();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == m_dimensions) return;
    m_dimensions = dimensions;
    refresh();
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment == m_hAlignment) return;
    m_hAlignment = alignment;
    refresh();
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment) {
    if (alignment == m_vAlignment) return;
    m_vAlignment = alignment;
    refresh();
}

// Rounds to whole pixels: at scale 2 a size of 12.5 becomes 25 and a width of 100 becomes 200. The
// font never drops below 1 pixel, and a side of zero or less becomes 0.
LabelTTF::PixelSizes LabelTTF::pixelSizes() const {
    PixelSizes p;
    p.scale = std::max(Director::getInstance()->getContentScaleFactor(), 0.01f);
    p.font = std::max(1, static_cast<int>(std::lround(m_fontSize * p.scale)));
    p.width = m_dimensions.width > 0 ? static_cast<int>(std::lround(m_dimensions.width * p.scale)) : 0;
    p.height = m_dimensions.height > 0 ? static_cast<int>(std::lround(m_dimensions.height * p.scale)) : 0;
    return p;
}

// Lays m_shown out afresh into the caller's object, so the queries also work when the label is
// drawn as a whole-text texture. The scale is set even when the result is false.
bool LabelTTF::measure(TextLayout& layout, float& scale) const {
    const PixelSizes p = pixelSizes();
    scale = p.scale;
    GlyphCache* cache = GlyphCache::getInstance();
    GlyphFont* font = cache->font(cache->fontFile(m_fontName), p.font);
    return font != nullptr && layout.build(*font, m_shown, p.width, p.height, m_hAlignment, m_vAlignment);
}

Rect LabelTTF::getTextBox() const {
    TextLayout layout;
    float scale = 1;
    if (!measure(layout, scale) || layout.getWidth() <= 0 || layout.getHeight() <= 0) return Rect();
    const TextLayout::Box& box = layout.getTextBox();
    if (box.width <= 0 || box.height <= 0) return Rect();
    // Box pixels map onto the content size, as the drawn text does.
    const Size& size = getContentSize();
    const float toPointsX = size.width / static_cast<float>(layout.getWidth());
    const float toPointsY = size.height / static_cast<float>(layout.getHeight());
    // Layout rows count downwards and label space upwards, hence the flip. With a content height
    // of 50 over 100 box pixels, a text box at y 10, 20 high, ends at row 30, or 15 points down,
    // so its lower edge lies at 35.
    return Rect(static_cast<float>(box.x) * toPointsX, size.height - static_cast<float>(box.y + box.height) * toPointsY,
                static_cast<float>(box.width) * toPointsX, static_cast<float>(box.height) * toPointsY);
}

Size LabelTTF::getTextOverflow() const {
    TextLayout layout;
    float scale = 1;
    if (!measure(layout, scale)) return Size();
    return Size(static_cast<float>(layout.getOverflowWidth()) / scale, static_cast<float>(layout.getOverflowHeight()) / scale);
}

std::string LabelTTF::getFontFile() const { return GlyphCache::getInstance()->fontFile(m_fontName); }

void LabelTTF::renderText(const std::string& shown) {
    // When called through refresh the argument is m_shown itself, and this assignment leaves it
    // unchanged.
    m_shown = shown;
    if (!m_ready) return;
    const PixelSizes p = pixelSizes();
    const float scale = p.scale;
    const int pixelSize = p.font, width = p.width, height = p.height;

    // Old runs must go before the fallback, or draw would keep showing the previous glyphs in
    // place of the new texture.
    m_glyphQuads.clear();
    m_glyphRuns.clear();
    if (layOutGlyphs(shown, pixelSize, width, height, scale)) return;
    m_glyphQuads.clear();
    m_glyphRuns.clear();

    TextImage image;
    const bool rendered = TextRasterizer::getInstance()->render(shown, m_fontName, pixelSize, width, height,
                                                                 m_hAlignment, m_vAlignment, image);
    m_lineCount = rendered ? image.lineCount : 0;
    Size size(image.width / scale, image.height / scale);
    // A given dimension replaces the size computed from rounded pixels: 33.3 points at scale 2 is
    // rendered 67 pixels wide, which would come back as 33.5.
    if (m_dimensions.width > 0) size.width = m_dimensions.width;
    if (m_dimensions.height > 0) size.height = m_dimensions.height;

    Texture2D* texture = nullptr;
    if (rendered && image.width > 0 && image.height > 0) {
        texture = new Texture2D();
        if (!texture->initWithData(image.pixels.data(), image.width, image.height, size, true)) {
            texture->release();
            texture = nullptr;
        }
    }
    setTexture(texture);
    // Gives up the reference held since the texture was created, and only after setTexture has
    // received it.
    if (texture != nullptr) texture->release();
    setTextureRect(Rect(0, 0, size.width, size.height));
}

// Each false return comes before the label's own members are touched, so renderText can go
// straight on to the whole-text path. The static layout and pending list are shared by all labels
// and hold only the current call's data.
bool LabelTTF::layOutGlyphs(const std::string& shown, int pixelSize, int width, int height, float scale) {
    if (pixelSize > kMaxGlyphPixelSize) return false;
    GlyphCache* cache = GlyphCache::getInstance();
    GlyphFont* font = cache->font(cache->fontFile(m_fontName), pixelSize);
    if (font == nullptr) return false;
    // One layout reused by every label (GL thread only), so that its vectors keep their room.
    static TextLayout layout;
    const bool laidOut = layout.build(*font, shown, width, height, m_hAlignment, m_vAlignment);
    for (const TextLayout::Placement& p : layout.getPlacements()) {
        // All glyphs are placed before a quad is built, since the slots are read below. One glyph
        // that finds no place sends the whole text to the fallback, so a label never mixes the two
        // ways of drawing.
        if (!font->place(*p.glyph)) return false;
    }

    // Box pixels to points as the whole-text texture maps them: the box onto the content size.
    Size size(layout.getWidth() / scale, layout.getHeight() / scale);
    if (m_dimensions.width > 0) size.width = m_dimensions.width;
    if (m_dimensions.height > 0) size.height = m_dimensions.height;
    const int boxWidth = layout.getWidth(), boxHeight = layout.getHeight();
    const float toPointsX = boxWidth > 0 ? size.width / static_cast<float>(boxWidth) : 0;
    const float toPointsY = boxHeight > 0 ? size.height / static_cast<float>(boxHeight) : 0;
    constexpr float kPage = static_cast<float>(AtlasPages::kPageSide);

    // Quads grouped by page, in the text's order within each page.
    struct Pending {
        Texture2D* page;
        V3F_C4B_T2F_Quad quad;
    };
    static std::vector<Pending> pending;
    pending.clear();
    for (const TextLayout::Placement& p : layout.getPlacements()) {
        const GlyphFont::Glyph& g = *p.glyph;
        if (!g.hasInk()) continue;
        // The ink rectangle in box pixels, cut to the box as the whole-text image cuts it.
        const int x0 = p.x + g.inkX, y0 = p.y + g.inkY;
        const int left = std::max(x0, 0), top = std::max(y0, 0);
        const int right = std::min(x0 + g.inkWidth, boxWidth), bottom = std::min(y0 + g.inkHeight, boxHeight);
        if (left >= right || top >= bottom) continue;
        // The texture coordinates are cut by as much as the rectangle, so a clipped glyph is not
        // squeezed. Ink 10 wide starting at x -3 is drawn from 0 to 7, and with its slot at x 40
        // it samples 43 to 50.
        const float u0 = static_cast<float>(g.slot.x + left - x0) / kPage;
        const float u1 = static_cast<float>(g.slot.x + right - x0) / kPage;
        const float v0 = static_cast<float>(g.slot.y + top - y0) / kPage;
        const float v1 = static_cast<float>(g.slot.y + bottom - y0) / kPage;
        const float px0 = static_cast<float>(left) * toPointsX, px1 = static_cast<float>(right) * toPointsX;
        // Box row 0 lands on the top edge of the content size, so py0 is the upper edge and py1
        // the lower.
        const float py0 = size.height - static_cast<float>(top) * toPointsY;
        const float py1 = size.height - static_cast<float>(bottom) * toPointsY;
        Pending item{g.slot.page, {}};
        item.quad.tl = {{px0, py0, 0}, {}, {u0, v0}};
        item.quad.bl = {{px0, py1, 0}, {}, {u0, v1}};
        item.quad.tr = {{px1, py0, 0}, {}, {u1, v0}};
        item.quad.br = {{px1, py1, 0}, {}, {u1, v1}};
        pending.push_back(item);
    }
    // Sorting by page keeps the number of draw calls down to one per page, and stability keeps the
    // text's order inside a page. The order between pages follows their addresses, so it carries
    // no meaning.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Pending& a, const Pending& b) { return std::less<Texture2D*>()(a.page, b.page); });
    m_glyphQuads.reserve(pending.size());
    for (const Pending& item : pending) {
        if (m_glyphRuns.empty() || m_glyphRuns.back().page != item.page) {
            // The run starts at the index its first quad is about to take. Three quads of one page
            // followed by one of another give runs (0, 3) and (3, 1).
            m_glyphRuns.push_back({item.page, m_glyphQuads.size(), 0});
        }
        m_glyphQuads.push_back(item.quad);
        ++m_glyphRuns.back().count;
    }
    // The new quads carry no colour yet, so draw must fill them even when the label's colour
    // equals m_glyphColor.
    m_glyphColorStale = true;

    m_lineCount = laidOut ? layout.getLineCount() : 0;
    // The quads are the label's own: the sprite shows the page of its glyphs but draws nothing.
    setTextureRect(Rect(0, 0, size.width, size.height));
    setTexture(m_glyphRuns.empty() ? nullptr : m_glyphRuns.front().page);
    return true;
}

void LabelTTF::draw() {
    // No runs means either a whole-text texture or nothing to show, and both are left to the
    // sprite.
    if (m_glyphRuns.empty()) {
        Sprite::draw();
        return;
    }
    const Color4B color = quadColor();
    // Colours are written into the quads only after a new layout or a colour change, so an
    // unchanged label skips this loop on later frames.
    if (m_glyphColorStale || !(color == m_glyphColor)) {
        for (V3F_C4B_T2F_Quad& q : m_glyphQuads) q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = color;
        m_glyphColor = color;
        m_glyphColorStale = false;
    }
    Renderer* renderer = Renderer::getInstance();
    const AffineTransform& transform = getDrawTransform();
    for (const GlyphRun& run : m_glyphRuns) {
        // Quads stay in label space and the transform goes along with each call, so moving the
        // label needs no new layout.
        renderer->drawQuads(run.page, &m_glyphQuads[run.first], run.count, getBlendFunc(), transform);
    }
}

} // namespace engine
