#pragma once

#include "engine/base/Retained.h"
#include "engine/base/String.h"
#include "kit/ui/wrLockableProtocol.h"
#include "kit/widgets/wrNode.h"
#include "kit/widgets/wrTextFieldTTFDelegate.h"

namespace wrenlib {

class wrButton;
class wrTextFieldDef;
class wrTextFieldDelegate;
class wrTextFieldTTF;

// A single-line text input. A tap on its area opens the keyboard; typed text goes into a
// TrueType input label inside the field (at the text indent, vertically centred), limited by a
// character count or by the field's width, an optional regular expression (checked by the host)
// and the delegate's approval. A cursor string is appended to the shown text and taken away
// again at the blink interval while the field is on stage, enabled and unlocked.
class wrTextField : public wrNode, public wrLockableProtocol, public wrTextFieldTTFDelegate {
public:
    static wrTextField* create(wrTextFieldDef* def);
    ~wrTextField() override;

    // Borrowed; the delegate clears it before it goes away.
    virtual wrTextFieldDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(wrTextFieldDelegate* delegate) { m_delegate = delegate; }
    // While locked, taps do not open the keyboard and the cursor stays as it is.
    void lock() override { m_locked = true; }
    void unlock() override { m_locked = false; }
    // The engine label's questions; true refuses.
    bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, std::size_t length) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* deletedText, std::size_t length) override;
    void onTextFieldDidAttachWithIME(wrTextFieldTTF* sender) override;
    void onTextFieldDidDetachWithIME(wrTextFieldTTF* sender) override;
    using wrNode::init;
    virtual bool init(wrTextFieldDef* def);

    // The blink step.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    void showKeyboard();
    void hideKeyboard();
    // The tap area's handler: opens the keyboard unless locked.
    void onTextFieldClicked(wrButton* button);
    // A new autoreleased string: the text without the cursor.
    engine::String* getText() const;
    // Null is the empty text; a visible cursor stays after the new text.
    void setText(engine::String* text);
    void setText(const char* text);
    void startCursor();
    void stopCursor();
    void showCursor();
    void hideCursor();

    bool getLocked() const { return m_locked; }
    bool isCursorVisible() const { return m_cursorVisible; }
    wrTextFieldTTF* getTextLabel() const { return m_textLabel; }
    wrButton* getTapArea() const { return m_tapArea; }

private:
    void restartCursor();
    // Takes a visible cursor out of the label's text, also while locked (an edit must work on
    // the bare text).
    void removeCursor();
    std::size_t cursorLength() const { return m_cursorString ? m_cursorString->getString().size() : 0; }

    wrTextFieldDelegate* m_delegate = nullptr;
    wrTextFieldTTF* m_textLabel = nullptr;
    wrButton* m_tapArea = nullptr;
    engine::Retained<engine::String> m_regexpValidator;
    float m_textIndent = 0;
    unsigned m_textMaxLength = 0;
    bool m_locked = false;
    bool m_cursorEnabled = true;
    float m_cursorBlinkDelay = 0;
    bool m_cursorVisible = false;
    engine::Retained<engine::String> m_cursorString;
};

} // namespace wrenlib
