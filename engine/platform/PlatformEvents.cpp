/*
 * Drains SDL's event queue and turns each event into a call on the GL view, the input method or
 * the installed listener. pollEvents feeds handleEvent, which deals with pointers and text itself
 * and leaves keys and window changes to handleKey and handleWindow. The pressed-button flag and
 * the finger map decide which moves and releases count: one whose press was not recorded is
 * dropped. A single background flag, shared by the application and window events, keeps the
 * listener from hearing the same change twice.
 */
#include "engine/platform/PlatformEvents.h"

#include "engine/platform/PlatformEventListener.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/text/IMEDispatcher.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Passed to touch as a plain int; a value other than the first three is sent as a cancel.
enum Phase { kBegin, kMove, kEnd, kCancel };

// Looked up on each use, so a view that is set or replaced later is picked up. Callers must handle
// null.
GLView* view() { return Director::getInstance()->getOpenGLView(); }

} // namespace

PlatformEvents* PlatformEvents::getInstance() {
    static PlatformEvents instance;
    return &instance;
}

// Sends no cancels, unlike cancelAllTouches, so the view is not told that its touches are gone.
// The listener stays installed.
void PlatformEvents::reset() {
    m_mouseDown = false;
    m_fingers.clear();
    m_background = false;
}

int PlatformEvents::pollEvents() {
    // If the event subsystem can't be started, nothing is read and the result is 0.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0 && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return 0;
    // SDL switches text input on with its video subsystem; here it follows the input method.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        // Runs before the queue is read, and calls SDL only when its state differs from the
        // keyboard's, not on every poll.
        const bool shown = IMEDispatcher::sharedDispatcher()->isKeyboardShown();
        if ((SDL_IsTextInputActive() == SDL_TRUE) != shown) {
            if (shown) {
                SDL_StartTextInput();
            } else {
                SDL_StopTextInput();
            }
        }
    }
    int count = 0;
    SDL_Event event;
    // Events pushed by a handler while this loop runs are read in the same call. The count
    // includes events that handleEvent ignores.
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(event);
        ++count;
    }
    return count;
}

// Sends one touch as arrays of length one. Without a view the touch is dropped, but the callers'
// records are still updated.
void PlatformEvents::touch(int phase, int id, float x, float y) {
    GLView* glView = view();
    if (glView == nullptr) return;
    const int ids[1] = {id};
    const float xs[1] = {x};
    const float ys[1] = {y};
    switch (phase) {
    case kBegin: glView->handleTouchesBegin(1, ids, xs, ys); break;
    case kMove: glView->handleTouchesMove(1, ids, xs, ys); break;
    case kEnd: glView->handleTouchesEnd(1, ids, xs, ys); break;
    default: glView->handleTouchesCancel(1, ids, xs, ys); break;
    }
}

// Scales by frame size over window size: in an 800 wide window showing a 1600 wide frame, x = 400
// becomes 400 * 1600 / 800 = 800.
void PlatformEvents::mouseToView(std::uint32_t windowId, int x, int y, float& outX, float& outY) const {
    // Window coordinates become frame pixels: they differ on high-density screens and when the
    // window shows the frame scaled down to fit the display.
    outX = static_cast<float>(x);
    outY = static_cast<float>(y);
    // An event with window id 0, or one handled while video is not running, keeps its coordinates
    // unscaled.
    SDL_Window* window = windowId != 0 && SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr;
    GLView* glView = view();
    if (window == nullptr || glView == nullptr) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const Size& frame = glView->getFrameSize();
    // An empty window would divide by zero, and an empty frame would collapse every position to 0.
    if (ww > 0 && wh > 0 && frame.width > 0 && frame.height > 0) {
        outX = outX * frame.width / static_cast<float>(ww);
        outY = outY * frame.height / static_cast<float>(wh);
    }
}

void PlatformEvents::fingerToView(float nx, float ny, float& outX, float& outY) const {
    // Finger positions are normalised to the touch device; map them onto the view's frame.
    GLView* glView = view();
    // Without a view the position becomes 0,0.
    const float w = glView ? glView->getFrameSize().width : 0.0f;
    const float h = glView ? glView->getFrameSize().height : 0.0f;
    outX = nx * w;
    outY = ny * h;
}

void PlatformEvents::cancelAllTouches() {
    if (m_mouseDown) {
        m_mouseDown = false;
        touch(kCancel, 0, m_mouseX, m_mouseY);
    }
    // The map is copied and emptied before any cancel goes out, so a handler that calls back into
    // this class can't disturb the loop or cancel a finger twice.
    const auto fingers = m_fingers;
    m_fingers.clear();
    for (const auto& entry : fingers) touch(kCancel, entry.second.id, entry.second.x, entry.second.y);
}

void PlatformEvents::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touch screens also send emulated mouse events; the finger events already cover them.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || m_mouseDown) return;
        mouseToView(event.button.windowID, event.button.x, event.button.y, m_mouseX, m_mouseY);
        m_mouseDown = true;
        touch(kBegin, 0, m_mouseX, m_mouseY);
        return;
    case SDL_MOUSEMOTION:
        // Moving the mouse with the button up is not a touch.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) return;
        mouseToView(event.motion.windowID, event.motion.x, event.motion.y, m_mouseX, m_mouseY);
        touch(kMove, 0, m_mouseX, m_mouseY);
        return;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !m_mouseDown) return;
        mouseToView(event.button.windowID, event.button.x, event.button.y, m_mouseX, m_mouseY);
        // Cleared before the end is sent, so activeTouchCount no longer includes this touch while
        // the view handles it.
        m_mouseDown = false;
        touch(kEnd, 0, m_mouseX, m_mouseY);
        return;
    // Ids are reused: with 1, 2 and 3 down and 2 lifted, the next finger gets 2. Id 0 is left to
    // the mouse. A second press of a finger already down is ignored.
    case SDL_FINGERDOWN: {
        if (m_fingers.count(event.tfinger.fingerId)) return;
        // The lowest free id, as phones number their pointers.
        int id = 1;
        while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const auto& e) { return e.second.id == id; })) ++id;
        Finger f{id, 0, 0};
        fingerToView(event.tfinger.x, event.tfinger.y, f.x, f.y);
        m_fingers[event.tfinger.fingerId] = f;
        touch(kBegin, f.id, f.x, f.y);
        return;
    }
    case SDL_FINGERMOTION: {
        auto it = m_fingers.find(event.tfinger.fingerId);
        if (it == m_fingers.end()) return;
        fingerToView(event.tfinger.x, event.tfinger.y, it->second.x, it->second.y);
        touch(kMove, it->second.id, it->second.x, it->second.y);
        return;
    }
    case SDL_FINGERUP: {
        auto it = m_fingers.find(event.tfinger.fingerId);
        if (it == m_fingers.end()) return;
        // Copied because erasing the entry invalidates the iterator, and the id is still needed
        // for the end call.
        Finger f = it->second;
        fingerToView(event.tfinger.x, event.tfinger.y, f.x, f.y);
        m_fingers.erase(it);
        touch(kEnd, f.id, f.x, f.y);
        return;
    }
    case SDL_TEXTINPUT:
        // The length is in bytes, not characters: SDL delivers UTF-8, so "é" counts as 2.
        IMEDispatcher::sharedDispatcher()->dispatchInsertText(event.text.text, std::strlen(event.text.text));
        return;
    case SDL_KEYDOWN:
        handleKey(event);
        return;
    case SDL_WINDOWEVENT:
        handleWindow(event);
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        if (!m_background) {
            m_background = true;
            if (m_listener) m_listener->onEnterBackground();
        }
        return;
    case SDL_APP_DIDENTERFOREGROUND:
        if (m_background) {
            m_background = false;
            if (m_listener) m_listener->onEnterForeground();
        }
        return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        if (m_listener) m_listener->onQuit();
        return;
    default:
        return;
    }
}

// An attached text field gets first claim on Backspace and Return; what it does not take may still
// be the back key, so Escape reaches the listener even while typing.
void PlatformEvents::handleKey(const SDL_Event& event) {
    IMEDispatcher* ime = IMEDispatcher::sharedDispatcher();
    const SDL_Keycode key = event.key.keysym.sym;
    const bool repeat = event.key.repeat != 0;
    if (ime->hasAttachedDelegate()) {
        // Repeats are let through here, so holding Backspace keeps deleting, while a held Return
        // inserts a single line break.
        if (key == SDLK_BACKSPACE) {
            ime->dispatchDeleteBackward();
            return;
        }
        if ((key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_RETURN2) && !repeat) {
            ime->dispatchInsertText("\n", 1);
            return;
        }
    }
    // Holding a back key down reports it once.
    if (repeat) return;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_BACKSPACE) {
        if (m_listener) m_listener->onBackKey();
    }
}

void PlatformEvents::handleWindow(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (m_listener) m_listener->onFocusChanged(true);
        return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // A button released outside the window is never reported: end what is down.
        cancelAllTouches();
        if (m_listener) m_listener->onFocusChanged(false);
        return;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        // Minimising and hiding can both be reported for one action; only the first reaches the
        // listener.
        if (!m_background) {
            m_background = true;
            if (m_listener) m_listener->onEnterBackground();
        }
        return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        // SDL also sends exposed events for ordinary redraws, so without the flag the listener
        // would be told of a return that never happened.
        if (m_background) {
            m_background = false;
            if (m_listener) m_listener->onEnterForeground();
        }
        return;
    default:
        return;
    }
}

} // namespace engine
