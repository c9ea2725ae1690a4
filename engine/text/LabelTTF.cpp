#include "engine/text/LabelTTF.h"

#include "engine/base/Retained.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/text/TextRasterizer.h"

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
    m_ready = true;
    refresh();
    return true;
}

void LabelTTF::setString(const std::string& text) {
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

std::string LabelTTF::getFontFile() const { return TextRasterizer::getInstance()->resolveFontPath(m_fontName); }

void LabelTTF::renderText(const std::string& shown) {
    m_shown = shown;
    if (!m_ready) return;
    const float scale = std::max(Director::getInstance()->getContentScaleFactor(), 0.01f);
    const int pixelSize = std::max(1, static_cast<int>(std::lround(m_fontSize * scale)));
    const int width = m_dimensions.width > 0 ? static_cast<int>(std::lround(m_dimensions.width * scale)) : 0;
    const int height = m_dimensions.height > 0 ? static_cast<int>(std::lround(m_dimensions.height * scale)) : 0;

    TextImage image;
    const bool rendered = TextRasterizer::getInstance()->render(shown, m_fontName, pixelSize, width, height,
                                                                 m_hAlignment, m_vAlignment, image);
    m_lineCount = rendered ? image.lineCount : 0;
    Size size(image.width / scale, image.height / scale);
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
    if (texture != nullptr) texture->release();
    setTextureRect(Rect(0, 0, size.width, size.height));
}

} // namespace engine
