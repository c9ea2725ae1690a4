/*
 * Keeps one attached delegate and turns SDL text input on and off as that pointer is set or
 * cleared. Attaching asks the newcomer first and the current holder second, so a refusal from
 * either changes nothing. Typed text and deletions go to whichever delegate is attached at that
 * moment.
 */
#include "engine/text/IMEDispatcher.h"

#include "engine/text/IMEDelegate.h"

#include <SDL.h>

namespace engine {

IMEDispatcher* IMEDispatcher::sharedDispatcher() {
    // Never destroyed, so delegates that outlive static destruction can still detach.
    static IMEDispatcher* instance = new IMEDispatcher();
    return instance;
}

void IMEDispatcher::showKeyboard(bool shown) {
    if (shown == m_keyboardShown) return;
    m_keyboardShown = shown;
    // Text input events need the video subsystem; without it the flag alone tells the state.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (shown) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate) {
    if (delegate == nullptr) return false;
    if (m_attached == delegate) return true;
    if (!delegate->canAttachWithIME()) return false;
    if (m_attached != nullptr) {
        if (!m_attached->canDetachWithIME()) return false;
        IMEDelegate* old = m_attached;
        // Cleared before the notice, so the old delegate already reads as detached inside
        // didDetachWithIME. The keyboard flag stays true, which makes showKeyboard(true) below do
        // nothing on a plain handover.
        m_attached = nullptr;
        old->didDetachWithIME();
    }
    m_attached = delegate;
    showKeyboard(true);
    delegate->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate) {
    if (delegate == nullptr || m_attached != delegate) return false;
    if (!delegate->canDetachWithIME()) return false;
    m_attached = nullptr;
    showKeyboard(false);
    delegate->didDetachWithIME();
    return true;
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
    if (delegate == nullptr || m_attached != delegate) return;
    // Calls nothing on the delegate: this runs from its base destructor, when the derived part is
    // already gone.
    m_attached = nullptr;
    showKeyboard(false);
}

void IMEDispatcher::dispatchInsertText(const char* text, std::size_t length) {
    if (m_attached != nullptr && text != nullptr && length > 0) m_attached->insertText(text, length);
}

void IMEDispatcher::dispatchDeleteBackward() {
    if (m_attached != nullptr) m_attached->deleteBackward();
}

} // namespace engine
