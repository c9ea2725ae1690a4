#pragma once

namespace engine {

// Receives the life-cycle events and keys that the desktop input routing (PlatformEvents) reads
// from SDL. The host installs one; every operation has an empty default.
class PlatformEventListener {
public:
    virtual ~PlatformEventListener() = default;

    // The Android back key: Escape, the "AC Back" key, or Backspace while no text field is attached.
    virtual void onBackKey() {}
    // The window gained (true) or lost (false) the input focus.
    virtual void onFocusChanged(bool focused) {}
    // The window was minimised / restored from being minimised.
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
    // The user asked to close the window or end the process.
    virtual void onQuit() {}
};

} // namespace engine
