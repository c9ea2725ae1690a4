#pragma once

namespace engine {
class String;
}

namespace wrenlib {

class wrTextField;

// The owner's say over a text field. Every question answers true to allow.
class wrTextFieldDelegate {
public:
    // Before the keyboard opens.
    virtual bool textFieldShouldAttachWithIME(wrTextField* field) = 0;
    virtual void textFieldDidAttachWithIME(wrTextField* field) = 0;
    // Before typed text is added or a character deleted; `text` is the whole text after the change.
    virtual bool textFieldShouldChangeText(wrTextField* field, engine::String* text) = 0;
    // The return key was typed; true lets the keyboard close.
    virtual bool textFieldShouldReturn(wrTextField* field) = 0;
    // Before the keyboard closes.
    virtual bool textFieldShouldDetachWithIME(wrTextField* field) = 0;
    virtual void textFieldDidDetachWithIME(wrTextField* field) = 0;

protected:
    ~wrTextFieldDelegate() = default;
};

} // namespace wrenlib
