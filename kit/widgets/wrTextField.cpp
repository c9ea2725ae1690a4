/*
 * Implements an editable line of text from two children: a button that catches taps and opens the
 * keyboard, and a label that receives the typing. The label reports back here before each change,
 * and the length, pattern and delegate checks decide whether it goes through. The blinking cursor
 * is no separate node but characters at the end of the label's string, with m_cursorVisible
 * recording whether they are there. Code that reads, measures or edits the text must therefore
 * take the cursor into account first.
 */
#include "kit/widgets/wrTextField.h"

#include "engine/base/Selectors.h"
#include "engine/base/Utf8.h"
#include "kit/coding/wrString.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrButtonDef.h"
#include "kit/widgets/wrLabel.h"
#include "kit/widgets/wrTextFieldDef.h"
#include "kit/widgets/wrTextFieldDelegate.h"
#include "kit/widgets/wrTextFieldTTF.h"

#include <string>

namespace wrenlib {

wrTextField* wrTextField::create(wrTextFieldDef* def) {
    auto* field = new wrTextField();
    if (!field->init(def)) {
        field->release();
        return nullptr;
    }
    field->autorelease();
    return field;
}

// Cuts the links from both children back to this field, in case something else keeps them alive.
// Either may be null here, since a failed init also ends in this destructor.
wrTextField::~wrTextField() {
    if (m_textLabel != nullptr) m_textLabel->setDelegate(nullptr);
    if (m_tapArea != nullptr) m_tapArea->setTarget(nullptr);
}

bool wrTextField::init(wrTextFieldDef* def) {
    if (!wrNode::init(def)) return false;
    if (def == nullptr) return false;
    wrLabel* model = def->getTextLabel();
    if (model == nullptr) return false;

    m_textIndent = def->getTextIndent();
    m_textMaxLength = def->getTextMaxLength();
    // The pattern, like the cursor string below, is copied, so later changes to the description's
    // string do not affect the field.
    if (engine::String* regexp = def->getRegexpValidator()) m_regexpValidator = engine::String::create(regexp->getString());
    m_cursorEnabled = def->getCursorEnabled();
    m_cursorBlinkDelay = def->getCursorBlinkDelay();
    if (engine::String* cursor = def->getCursorString()) m_cursorString = engine::String::create(cursor->getString());

    const engine::Size& size = getContentSize();

    // The tap area: a button whose normal node is an empty node of the field's size.
    engine::Node* area = engine::Node::create();
    area->setContentSize(size);
    wrButtonDef* buttonDef = wrButtonDef::create();
    buttonDef->setNodeNormal(area);
    buttonDef->setTarget(this);
    buttonDef->setSelector(wrbutton_selector(wrTextField::onTextFieldClicked));
    wrButton* button = wrButton::create(buttonDef);
    if (button == nullptr) return false;
    addChild(button);
    m_tapArea = button;

    engine::String* fontName = model->getFontName();
    // The model label only lends its font, size, colour and text; it is not added to the field
    // itself.
    wrTextFieldTTF* label =
        wrTextFieldTTF::textFieldWithPlaceHolder("", fontName != nullptr ? fontName->getCString() : "", model->getFontSize());
    if (label == nullptr) return false;
    label->setDelegate(this);
    label->setColor(model->getColor());
    engine::String* text = model->getText();
    label->setString(text != nullptr ? text->getString() : std::string());
    // Anchored at the middle of its left edge, the label starts at the indent, grows to the right
    // and stays vertically centred.
    label->setAnchorPoint(engine::Point(0, 0.5f));
    label->setPosition(engine::Point(m_textIndent, size.height * 0.5f));
    addChild(label);
    m_textLabel = label;
    return true;
}

// True means refusal here, so the delegate's answer is inverted. Without a delegate, attaching is
// allowed; detaching below works the same way.
bool wrTextField::onTextFieldAttachWithIME(engine::TextFieldTTF* sender) {
    return m_delegate != nullptr && !m_delegate->textFieldShouldAttachWithIME(this);
}

bool wrTextField::onTextFieldDetachWithIME(engine::TextFieldTTF* sender) {
    return m_delegate != nullptr && !m_delegate->textFieldShouldDetachWithIME(this);
}

// Returning true rejects the text and false lets the label insert it. The cursor comes off before
// anything else, because the checks below measure and extend the label's string.
bool wrTextField::onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, std::size_t length) {
    hideCursor();
    // A keyboard opened before a lock stays open; the cursor the lock keeps must not end up
    // inside the typed text.
    removeCursor();
    // Starting the blink timer anew keeps the cursor away for a full delay after a keystroke.
    restartCursor();
    if (m_textLabel == nullptr || text == nullptr) return true;
    const std::string inserted(text, length);
    // A line break skips the length and pattern checks: the delegate alone decides on it.
    if (inserted == "\n") return m_delegate != nullptr ? !m_delegate->textFieldShouldReturn(this) : false;

    // Without a maximum length, the width is the limit: a field 200 wide with an indent of 10
    // takes no more once its text is 180 wide.
    if (m_textMaxLength > 0) {
        if (m_textLabel->getCharCount() >= m_textMaxLength) return true;
    } else if (m_textLabel->getContentSize().width >= getContentSize().width - 2 * m_textIndent) {
        return true;
    }

    // The pattern is matched against the whole text as it would become, not just the inserted
    // part, so it must also accept the partial texts on the way to a full entry.
    engine::String* newText = engine::String::create(m_textLabel->getString() + inserted);
    if (m_regexpValidator && !m_regexpValidator->getString().empty() &&
        !wrString::validateWithRegularExpression(newText, m_regexpValidator.get())) {
        return true;
    }
    return m_delegate != nullptr ? !m_delegate->textFieldShouldChangeText(this, newText) : false;
}

// Returns true on every path, so the label does not delete anything on its own account; an
// accepted deletion is made here through setString.
bool wrTextField::onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* deletedText, std::size_t length) {
    hideCursor();
    removeCursor();
    restartCursor();
    if (m_textLabel == nullptr) return true;
    // The engine measured the character before the cursor was taken away, so the field deletes
    // the last character of the bare text itself.
    const std::string& current = m_textLabel->getString();
    if (current.empty()) return true;
    // A character can take several bytes in UTF-8: "aé" has 3 bytes and its last character 2, so
    // "a" remains. Cutting a single byte would leave a broken sequence.
    const std::string newText = current.substr(0, current.size() - engine::Utf8::lastCharLength(current));
    if (m_delegate == nullptr || m_delegate->textFieldShouldChangeText(this, engine::String::create(newText))) {
        m_textLabel->setString(newText);
    }
    return true;
}

void wrTextField::onTextFieldDidAttachWithIME(wrTextFieldTTF* sender) {
    if (m_delegate != nullptr) m_delegate->textFieldDidAttachWithIME(this);
}

void wrTextField::onTextFieldDidDetachWithIME(wrTextFieldTTF* sender) {
    if (m_delegate != nullptr) m_delegate->textFieldDidDetachWithIME(this);
}

// Each timer tick flips the cursor. Under a lock it stays as it was, shown or not.
void wrTextField::update(float dt) {
    if (!m_cursorEnabled || m_locked) return;
    if (m_cursorVisible) {
        hideCursor();
    } else {
        showCursor();
    }
}

void wrTextField::onEnter() {
    wrNode::onEnter();
    startCursor();
}

void wrTextField::onExit() {
    stopCursor();
    wrNode::onExit();
}

// The request can still be turned down by the delegate, through onTextFieldAttachWithIME.
void wrTextField::showKeyboard() {
    if (m_textLabel != nullptr) m_textLabel->attachWithIME();
}

void wrTextField::hideKeyboard() {
    if (m_textLabel != nullptr) m_textLabel->detachWithIME();
}

void wrTextField::onTextFieldClicked(wrButton* button) {
    if (m_locked) return;
    showKeyboard();
}

engine::String* wrTextField::getText() const {
    if (m_textLabel == nullptr) return engine::String::create();
    std::string text = m_textLabel->getString();
    // Callers get the text without the cursor: with "|" as the cursor, a label showing "abc|"
    // yields "abc". The size test keeps the unsigned subtraction from wrapping.
    if (m_cursorVisible && text.size() >= cursorLength()) text.erase(text.size() - cursorLength());
    return engine::String::create(text);
}

void wrTextField::setText(engine::String* text) {
    if (m_textLabel == nullptr) return;
    std::string value = text != nullptr ? text->getString() : std::string();
    // A visible cursor is put back behind the new text. Otherwise m_cursorVisible would no longer
    // match the label, and the next removal would cut off real characters.
    if (m_cursorVisible && m_cursorString) value += m_cursorString->getString();
    m_textLabel->setString(value);
}

void wrTextField::setText(const char* text) {
    setText(text != nullptr ? engine::String::create(text) : nullptr);
}

void wrTextField::startCursor() {
    if (m_cursorEnabled) schedule(schedule_selector(wrTextField::update), m_cursorBlinkDelay);
}

void wrTextField::stopCursor() {
    if (m_cursorEnabled) unschedule(schedule_selector(wrTextField::update));
}

void wrTextField::restartCursor() {
    stopCursor();
    startCursor();
}

// The m_cursorVisible test matters because a second call would append the cursor twice, while a
// removal takes off just one.
void wrTextField::showCursor() {
    if (!m_cursorEnabled || m_locked || m_cursorVisible || m_textLabel == nullptr) return;
    m_cursorVisible = true;
    m_textLabel->setString(m_textLabel->getString() + (m_cursorString ? m_cursorString->getString() : std::string()));
}

// The gentle form, for blinking: it respects the lock and the enabled flag, whereas removeCursor
// ignores both so that edits always start from the bare text.
void wrTextField::hideCursor() {
    if (!m_cursorEnabled || m_locked) return;
    removeCursor();
}

void wrTextField::removeCursor() {
    if (!m_cursorVisible || m_textLabel == nullptr) return;
    m_cursorVisible = false;
    const std::string& text = m_textLabel->getString();
    // Limited to the text's size, so a label shorter than the cursor ends up empty instead of the
    // subtraction wrapping round.
    const std::size_t length = cursorLength() <= text.size() ? cursorLength() : text.size();
    m_textLabel->setString(text.substr(0, text.size() - length));
}

} // namespace wrenlib
