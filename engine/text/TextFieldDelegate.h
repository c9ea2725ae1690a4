#pragma once

#include <cstddef>

namespace engine {

class TextFieldTTF;

// The owner of a TextFieldTTF is asked before each change. In every question, returning true
// refuses: the field stays detached/attached, the text is not inserted, nothing is deleted.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    // Before the field attaches to the input method (the keyboard opens).
    virtual bool onTextFieldAttachWithIME(TextFieldTTF* sender) { return false; }
    // Before it detaches (the keyboard closes).
    virtual bool onTextFieldDetachWithIME(TextFieldTTF* sender) { return false; }
    // Before typed text is appended; "\n" (length 1) is the return key, after which the field
    // detaches unless refused.
    virtual bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, std::size_t length) { return false; }
    // Before the last character is removed: its bytes and their number.
    virtual bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* deletedText, std::size_t length) {
        return false;
    }
    // Before the field draws; true skips the drawing.
    virtual bool onDraw(TextFieldTTF* sender) { return false; }
};

} // namespace engine
