/*
 * Keeps the typed text apart from what the label draws: m_input holds what was typed, and show()
 * passes the label either that or the placeholder, with the matching colour. Input arrives through
 * insertText and deleteBackward, which ask the delegate first and then go through setString, so
 * the character count and the drawn text follow each change. The delegate pointer is optional and
 * is tested before each use; without one, every request is allowed.
 */
#include "engine/text/TextFieldTTF.h"

#include "engine/base/Utf8.h"
#include "engine/text/TextFieldDelegate.h"

namespace engine {

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
    auto* field = new TextFieldTTF();
    if (!field->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                     float fontSize) {
    auto* field = new TextFieldTTF();
    if (!field->initWithPlaceHolder(placeholder, fontName, fontSize)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    return field;
}

TextFieldTTF::TextFieldTTF() = default;

// The IMEDelegate base forgets the field in the dispatcher.
TextFieldTTF::~TextFieldTTF() = default;

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const Size& dimensions, TextAlignment alignment,
                                       const std::string& fontName, float fontSize) {
    m_placeholder = placeholder;
    // The label itself starts with an empty text; show() then renders the placeholder because
    // m_input is still empty.
    if (!initWithString("", fontName, fontSize, dimensions, alignment, VerticalTextAlignment::Top)) return false;
    show();
    return true;
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const std::string& fontName, float fontSize) {
    m_placeholder = placeholder;
    if (!initWithString("", fontName, fontSize)) return false;
    show();
    return true;
}

void TextFieldTTF::show() {
    // The base class's setColor is named explicitly: this class's own override would store the
    // placeholder colour as the text colour.
    LabelTTF::setColor(m_input.empty() ? m_placeholderColor : m_textColor);
    renderText(m_input.empty() ? m_placeholder : m_input);
}

// Replaces the text without asking the delegate; only insertText and deleteBackward ask.
void TextFieldTTF::setString(const std::string& text) {
    m_input = text;
    // Counted again on each change, in characters: "aé" is three bytes in UTF-8 but counts as 2.
    m_charCount = Utf8::charCount(m_input);
    show();
}

void TextFieldTTF::setPlaceHolder(const std::string& placeholder) {
    m_placeholder = placeholder;
    // With typed text on show the new placeholder is only stored; it appears once the text becomes
    // empty.
    if (m_input.empty()) show();
}

void TextFieldTTF::setColorSpaceHolder(const Color3B& color) {
    m_placeholderColor = color;
    if (m_input.empty()) LabelTTF::setColor(color);
}

void TextFieldTTF::setColor(const Color3B& color) {
    m_textColor = color;
    if (!m_input.empty()) LabelTTF::setColor(color);
}

bool TextFieldTTF::attachWithIME() { return IMEDelegate::attachWithIME(); }

bool TextFieldTTF::detachWithIME() { return IMEDelegate::detachWithIME(); }

// The delegate's true means "refuse" while this method's true means "allow", hence the negation.
bool TextFieldTTF::canAttachWithIME() { return m_delegate == nullptr || !m_delegate->onTextFieldAttachWithIME(this); }

bool TextFieldTTF::canDetachWithIME() { return m_delegate == nullptr || !m_delegate->onTextFieldDetachWithIME(this); }

// With "ab\ncd" the break is found at 2: "ab" is offered and appended, "cd" is dropped, then "\n"
// is offered and the field detaches.
void TextFieldTTF::insertText(const char* text, std::size_t length) {
    if (text == nullptr || length == 0) return;
    std::string inserted(text, length);
    // A line break ends the input: what comes before it is typed text, the break itself asks
    // the field to close, the rest is dropped.
    const std::size_t lineBreak = inserted.find('\n');
    if (lineBreak != std::string::npos) inserted.erase(lineBreak);
    if (!inserted.empty()) {
        if (m_delegate != nullptr && m_delegate->onTextFieldInsertText(this, inserted.c_str(), inserted.size())) return;
        setString(m_input + inserted);
    }
    if (lineBreak == std::string::npos) return;
    if (m_delegate != nullptr && m_delegate->onTextFieldInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void TextFieldTTF::deleteBackward() {
    if (m_input.empty()) return;
    const std::size_t length = Utf8::lastCharLength(m_input);
    // A copy, so the bytes given to the delegate stay valid even if it changes the field's text
    // during the call.
    const std::string deleted = m_input.substr(m_input.size() - length);
    if (m_delegate != nullptr && m_delegate->onTextFieldDeleteBackward(this, deleted.c_str(), length)) return;
    setString(m_input.substr(0, m_input.size() - length));
}

void TextFieldTTF::draw() {
    if (m_delegate != nullptr && m_delegate->onDraw(this)) return;
    LabelTTF::draw();
}

} // namespace engine
