/*
 * Builds a label out of child sprites, one for each glyph that the font configuration's layout
 * places. Loading a font fills the configuration and its page textures together, and updateLabel
 * then throws away the old sprites and makes new ones from the stored text, width and alignment.
 * Setters return early when the value is unchanged, since any real change costs a full rebuild.
 * Layout works in font pixels; the results are divided by the content scale factor to become
 * points.
 */
#include "engine/text/LabelBMFont.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace engine {

LabelBMFont* LabelBMFont::create() {
    auto* label = new LabelBMFont();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment) {
    auto* label = new LabelBMFont();
    if (!label->initWithString(text, fntFile, width, alignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelBMFont::LabelBMFont() = default;
LabelBMFont::~LabelBMFont() = default;

bool LabelBMFont::init() {
    if (!NodeRGBA::init()) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    m_glyphs = Array::create();
    return true;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment) {
    if (!init()) return false;
    if (!loadFont(fntFile)) return false;
    m_text = text;
    m_width = width;
    m_alignment = alignment;
    updateLabel();
    return true;
}

// Collects the new font in locals and assigns the members only after the last page has loaded, so
// a failure leaves the previous font whole. A page with an empty name counts as a failure.
bool LabelBMFont::loadFont(const std::string& fntFile) {
    BMFontConfiguration* config = BMFontConfiguration::cached(fntFile);
    if (config == nullptr) return false;
    Array* textures = Array::create();
    for (const std::string& page : config->getPages()) {
        Texture2D* texture = page.empty() ? nullptr : TextureCache::getInstance()->addImage(page);
        if (texture == nullptr) return false;
        // Pages keep the configuration's order because updateLabel finds a glyph's texture by its
        // page number.
        textures->addObject(texture);
    }
    m_configuration = config;
    m_pageTextures = textures;
    m_fntFile = fntFile;
    return true;
}

bool LabelBMFont::setFntFile(const std::string& fntFile) {
    if (fntFile == m_fntFile) return true;
    if (!loadFont(fntFile)) return false;
    updateLabel();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    updateLabel();
}

void LabelBMFont::setWidth(float width) {
    if (width == m_width) return;
    m_width = width;
    updateLabel();
}

void LabelBMFont::setAlignment(TextAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    updateLabel();
}

Sprite* LabelBMFont::getGlyphSprite(unsigned index) const {
    return index < m_glyphs->count() ? static_cast<Sprite*>(m_glyphs->objectAtIndex(index)) : nullptr;
}

unsigned LabelBMFont::getGlyphCount() const { return static_cast<unsigned>(m_glyphs->count()); }

void LabelBMFont::updateLabel() {
    // The sprites are held twice, as children and in m_glyphs, so both must be emptied before the
    // rebuild.
    for (Object* glyph : *m_glyphs) static_cast<Node*>(glyph)->removeFromParentAndCleanup(true);
    m_glyphs->removeAllObjects();
    if (!m_configuration) {
        setContentSize(Size());
        return;
    }
    // The floor of 0.01 keeps the divisions by scale below finite.
    const float scale = std::max(Director::getInstance()->getContentScaleFactor(), 0.01f);
    // A width of 100 points at scale 2 wraps at 200 font pixels; kAutomaticWidth, like any width
    // not above zero, is passed on as 0.
    const float lineWidth = m_width > 0 ? m_width * scale : 0;
    const BMFontConfiguration::Layout layout = m_configuration->layout(m_text, lineWidth, m_alignment);
    for (const BMFontConfiguration::Placement& p : layout.glyphs) {
        auto* texture = static_cast<Texture2D*>(m_pageTextures->objectAtIndex(static_cast<std::size_t>(p.glyph->page)));
        // The page rectangle in the texture's own points (its scale was fixed when it was loaded).
        const float toPoints = texture->getPixelsWide() > 0
                                   ? texture->getContentSize().width / static_cast<float>(texture->getPixelsWide())
                                   : 1.0f / scale;
        // A page 512 pixels wide with a content width of 256 points gives toPoints 0.5, so a glyph
        // at x 64, 20 wide, is cut at x 32, 10 wide.
        const Rect& r = p.glyph->rect;
        Sprite* sprite = Sprite::createWithTexture(
            texture, Rect(r.origin.x * toPoints, r.origin.y * toPoints, r.size.width * toPoints, r.size.height * toPoints));
        // A glyph without a sprite is left out of m_glyphs too, so later glyphs move down one
        // index.
        if (sprite == nullptr) continue;
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setPosition(Point(p.x / scale, p.y / scale));
        addChild(sprite);
        m_glyphs->addObject(sprite);
    }
    setContentSize(Size(layout.width / scale, layout.height / scale));
}

} // namespace engine
