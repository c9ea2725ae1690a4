/*
 * Shows text through an inner TTF or bitmap font label, chosen once in init, and keeps the
 * original text and font name so both can be resolved again. Text passes from setText through
 * getLocalizedText to the inner label, and font names pass through resolveFontFile. A language
 * change runs the font path again, and the text path too for localized labels. After a change of
 * text or font the widget takes over the inner label's size.
 */
#include "kit/widgets/wrLabel.h"

#include "engine/platform/SceneDump.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "kit/resources/wrFontManager.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/widgets/wrLabelDef.h"

#include <cmath>
#include <string>

namespace wrenlib {

wrLabel* wrLabel::create(wrLabelDef* def) {
    auto* label = new wrLabel();
    if (!label->init(def)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

// Registered for the whole lifetime, even when not localized, because the font name is translated
// too.
wrLabel::wrLabel() {
    wrLocalizationManager::getInstance()->addDelegate(this);
}

wrLabel::~wrLabel() {
    wrLocalizationManager::getInstance()->removeDelegate(this);
}

// Two lookups: the name is first translated, so a language can choose another font, and the result
// is then mapped to a file by the font manager. A name without a translation is used as it is;
// null from the font manager gives an empty string.
std::string wrLabel::resolveFontFile(const char* fontName) {
    if (fontName == nullptr) return {};
    const char* translated = wrLocalizationManager::getInstance()->getLocalizedString(fontName);
    const char* file = wrFontManager::getInstance()->getFontName(translated != nullptr ? translated : fontName);
    return file != nullptr ? std::string(file) : std::string();
}

bool wrLabel::init(wrLabelDef* def) {
    if (!wrNode::init(def)) return false;
    if (def == nullptr) return false;

    if (engine::String* fontName = def->getFontName()) m_fontName = engine::String::create(fontName->getString());
    const std::string fontFile = resolveFontFile(m_fontName ? m_fontName->getCString() : nullptr);
    m_localized = def->getLocalized();
    m_fontSize = def->getFontSize();
    m_bitmap = def->getBitmap();

    const float width = def->getContentSize().width;
    engine::Node* label = nullptr;
    // The bitmap label takes a special constant in place of width 0, while a width of 200 goes
    // through unchanged. The TTF label gets the width as it is, with height 0.
    if (m_bitmap) {
        label = engine::LabelBMFont::create("", fontFile, width == 0 ? engine::LabelBMFont::kAutomaticWidth : width,
                                            def->getHorizontalAlignment());
    } else {
        label = engine::LabelTTF::create("", fontFile, m_fontSize, engine::Size(width, 0),
                                         def->getHorizontalAlignment(), def->getVerticalAlignment());
    }
    if (label == nullptr) return false;
    label->setAnchorPoint(engine::Point(0, 0));
    addChild(label);
    m_label = label;
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(label)) ttf->setColor(def->getFontColor());

    // Needed before setText, which returns early when the description has no text and would leave
    // the size as wrNode::init set it.
    syncContentSize();
    setText(def->getText());
    return true;
}

void wrLabel::setText(engine::String* text) {
    if (text == nullptr) return;
    m_text = engine::String::create(text->getString());
    engine::String* shown = getLocalizedText();
    const std::string& value = shown != nullptr ? shown->getString() : std::string();
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(m_label)) {
        ttf->setString(value);
    } else if (auto* bmfont = dynamic_cast<engine::LabelBMFont*>(m_label)) {
        bmfont->setString(value);
    }
    syncContentSize();
}

void wrLabel::setText(const char* text) {
    if (text == nullptr) return;
    setText(engine::String::create(text));
}

engine::String* wrLabel::getText() const {
    return m_text ? engine::String::create(m_text->getString()) : nullptr;
}

engine::String* wrLabel::getLocalizedText() const {
    if (!m_text) return nullptr;
    if (!m_localized) return engine::String::create(m_text->getString());
    const char* translated = wrLocalizationManager::getInstance()->getLocalizedString(m_text->getCString());
    // Falls back to the key itself when there is no translation, so the label still shows
    // something.
    return engine::String::create(translated != nullptr ? translated : m_text->getCString());
}

void wrLabel::setFontName(engine::String* fontName) {
    if (fontName == nullptr) return;
    m_fontName = engine::String::create(fontName->getString());
    const std::string fontFile = resolveFontFile(m_fontName->getCString());
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(m_label)) {
        ttf->setFontName(fontFile);
    } else if (auto* bmfont = dynamic_cast<engine::LabelBMFont*>(m_label)) {
        bmfont->setFntFile(fontFile);
    }
    syncContentSize();
}

void wrLabel::setFontName(const char* fontName) {
    if (fontName == nullptr) return;
    setFontName(engine::String::create(fontName));
}

void wrLabel::setFontSize(float size) {
    m_fontSize = size;
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(m_label)) {
        ttf->setFontSize(size);
        syncContentSize();
    }
}

void wrLabel::setColor(const engine::Color3B& color) {
    if (auto* rgba = dynamic_cast<engine::RGBAProtocol*>(m_label)) rgba->setColor(color);
}

const engine::Color3B& wrLabel::getColor() const {
    // Static because the function returns a reference, which must outlive the call.
    static constexpr engine::Color3B white = engine::Color3B::white();
    if (auto* rgba = dynamic_cast<const engine::RGBAProtocol*>(m_label)) return rgba->getColor();
    return white;
}

void wrLabel::setLocalized(bool localized) {
    if (localized == m_localized) return;
    m_localized = localized;
    // setText replaces m_text, so this extra reference keeps its argument alive meanwhile.
    engine::Retained<engine::String> text = m_text;
    setText(text.get());
}

void wrLabel::languageWasChangedInLocalizationManager(wrLocalizationManager* manager) {
    engine::Retained<engine::String> fontName = m_fontName;
    setFontName(fontName.get());
    if (m_localized) {
        engine::Retained<engine::String> text = m_text;
        setText(text.get());
    }
}

engine::Rect wrLabel::getTextBox() const {
    if (m_label == nullptr) return engine::Rect();
    // The inner label sits at the origin with anchor (0, 0): its space is the widget's, scaled.
    engine::Rect box = engine::Rect(engine::Point(), m_label->getContentSize());
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(m_label)) box = ttf->getTextBox();
    // The transform brings in the inner label's scale: a 100 by 20 box at scale 0.5 comes out as
    // 50 by 10.
    return m_label->nodeToParentTransform().applyToRect(box);
}

engine::Size wrLabel::getTextOverflow() const {
    auto* ttf = dynamic_cast<engine::LabelTTF*>(m_label);
    if (ttf == nullptr) return engine::Size();
    const engine::Size overflow = ttf->getTextOverflow();
    // The absolute value keeps a mirrored label from turning the sign: an overflow of 6 at scale
    // -0.5 gives 3.
    return engine::Size(overflow.width * std::abs(m_label->getScaleX()), overflow.height * std::abs(m_label->getScaleY()));
}

bool wrLabel::isShowingMissingKey() const {
    if (!m_text || m_text->getString().empty()) return false;
    wrLocalizationManager* manager = wrLocalizationManager::getInstance();
    // This compares pointers, not text: getting the same pointer back means the lookup returned
    // the key itself, so the key is what is shown.
    if (m_localized && manager->getLocalizedString(m_text->getCString()) == m_text->getCString()) {
        return manager->wasMissing(m_text->getString());
    }
    // Otherwise the shown text may itself be a key that failed an earlier lookup, for example one
    // the caller looked up before setText.
    engine::String* shown = getLocalizedText();
    return shown != nullptr && manager->wasMissing(shown->getString());
}

void wrLabel::syncContentSize() {
    if (m_label != nullptr) setContentSize(m_label->getContentSize());
}

void wrLabel::appendDumpFields(std::string& line) const {
    wrNode::appendDumpFields(line);
    engine::String* shown = getLocalizedText();
    line += " text=" + engine::SceneDump::quoted(shown != nullptr ? shown->getString() : std::string());
    // The key is added only for localized labels, where it can differ from the shown text.
    if (m_localized && m_text) line += " key=" + engine::SceneDump::quoted(m_text->getString());
}

} // namespace wrenlib
