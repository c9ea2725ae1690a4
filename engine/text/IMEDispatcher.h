#pragma once

#include <cstddef>

namespace engine {

class IMEDelegate;

// Knows which IMEDelegate is attached to the input method and hands typed text to it. On the
// desktop attaching starts SDL text input and detaching stops it. Delegates are borrowed; a
// delegate that goes away detaches itself.
class IMEDispatcher {
public:
    static IMEDispatcher* sharedDispatcher();

    // Makes the delegate the attached one: the current one must agree to detach and the new one
    // to attach. True when it is (or already was) attached.
    bool attachDelegateWithIME(IMEDelegate* delegate);
    // Detaches the delegate when it is the attached one and agrees; true when it was detached.
    bool detachDelegateWithIME(IMEDelegate* delegate);
    // Forgets the delegate without asking it (it is being destroyed).
    void removeDelegate(IMEDelegate* delegate);

    IMEDelegate* getAttachedDelegate() const { return m_attached; }
    bool hasAttachedDelegate() const { return m_attached != nullptr; }

    // Entry points of the input routing; ignored when nothing is attached.
    void dispatchInsertText(const char* text, std::size_t length);
    void dispatchDeleteBackward();

    // True while the platform's text input is on (the keyboard is "open").
    bool isKeyboardShown() const { return m_keyboardShown; }

private:
    IMEDispatcher() = default;
    void showKeyboard(bool shown);

    IMEDelegate* m_attached = nullptr;
    bool m_keyboardShown = false;
};

} // namespace engine
