#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Something that can take text from the input method (the on-screen keyboard; on the desktop
// the SDL text input). At most one delegate is attached at a time (IMEDispatcher).
class IMEDelegate {
public:
    virtual ~IMEDelegate();

    // Asks the dispatcher to make this the attached delegate (opening the keyboard); false when
    // it refused or a party declined.
    virtual bool attachWithIME();
    // Detaches this delegate (closing the keyboard); false when it was not attached or refused.
    virtual bool detachWithIME();
    bool isAttachedWithIME() const;

    // Questions and notices around attaching.
    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}

    // Typed text (UTF-8; "\n" for the return key) and a backward deletion.
    virtual void insertText(const char* text, std::size_t length) {}
    virtual void deleteBackward() {}
    // The text held, for the input method.
    virtual std::string getContentText() { return {}; }
};

} // namespace engine
