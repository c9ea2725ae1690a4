#pragma once

#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

class PlatformEventListener;

// The desktop's input routing: reads SDL events and hands them on as a phone's system would.
// - The left mouse button is touch id 0; touch-screen fingers get ids from 1. Touches go to the
//   director's GL view (handleTouchesBegin/Move/End/Cancel) in view pixels, origin top left.
// - Text input goes to the text field attached to the input method (IMEDispatcher); Backspace
//   deletes backward in it and Return inserts "\n".
// - Escape / AC Back (and Backspace when no field is attached) are the back key; focus,
//   minimise, restore and quit go to the installed PlatformEventListener.
// Works without a window: tests push events with SDL_PushEvent or call handleEvent directly.
class PlatformEvents {
public:
    static PlatformEvents* getInstance();

    // Borrowed; null to stop forwarding.
    void setListener(PlatformEventListener* listener) { m_listener = listener; }
    PlatformEventListener* getListener() const { return m_listener; }

    // Reads and routes every pending SDL event; returns how many were read. Starts SDL's event
    // subsystem when nothing has yet.
    int pollEvents();
    // Routes one event.
    void handleEvent(const SDL_Event& event);

    // Touches that have begun and not yet ended (the mouse counts while its button is down).
    std::size_t activeTouchCount() const { return m_fingers.size() + (m_mouseDown ? 1 : 0); }
    // Ends every active touch as cancelled (focus lost, tests).
    void cancelAllTouches();
    bool isInBackground() const { return m_background; }
    // Forgets touches and state (tests).
    void reset();

private:
    PlatformEvents() = default;
    void touch(int phase, int id, float x, float y);
    void mouseToView(std::uint32_t windowId, int x, int y, float& outX, float& outY) const;
    void fingerToView(float nx, float ny, float& outX, float& outY) const;
    void handleKey(const SDL_Event& event);
    void handleWindow(const SDL_Event& event);

    PlatformEventListener* m_listener = nullptr;
    bool m_mouseDown = false;
    float m_mouseX = 0;
    float m_mouseY = 0;
    struct Finger {
        int id;
        float x;
        float y;
    };
    std::map<std::int64_t, Finger> m_fingers; // SDL finger id -> engine touch
    bool m_background = false;
};

} // namespace engine
