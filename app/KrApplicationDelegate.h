#pragma once

namespace kerrow {

// Receives the application's life-cycle events from KrApplication. Every operation has an empty
// body, so an implementer overrides only what it needs. Delegates are registered as raw pointers:
// an implementer removes itself before it is destroyed.
class KrApplicationDelegate {
public:
    // The host activity lost focus.
    virtual void applicationWillResignActive() {}
    // The host activity gained focus.
    virtual void applicationDidBecomeActive() {}
    // The engine went to the background (the director is paused).
    virtual void applicationDidEnterBackground() {}
    // The engine comes back to the foreground (the director runs again).
    virtual void applicationWillEnterForeground() {}

protected:
    ~KrApplicationDelegate() = default;
};

} // namespace kerrow
