#pragma once

#include "engine/base/Point.h"
#include "engine/base/Retained.h"
#include "engine/platform/PlatformEventListener.h"

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GLViewHost;

// What a host process needs to run the engine frame by frame: the surface, the surface-created
// entry, the background and foreground entries, one frame step, the input that SDL reads (touches
// go straight to the engine; life-cycle events come back to the host), injected touches,
// screenshots and dumps, and the optional logs (audio calls, statistics). One per process; GL
// thread only.
class FrameDriver : public PlatformEventListener {
public:
    // The life-cycle events handed back to the host (pollEvents()).
    enum LifeEvent { Back = 1, FocusLost = 2, FocusGained = 3, Background = 4, Foreground = 5, Quit = 6 };
    // Touch phases of injectTouch().
    enum TouchPhase { Down = 0, Move = 1, Up = 2, Cancel = 3 };

    static FrameDriver* getInstance();

    // When the host loaded the library (the start of the load-to-first-frame time).
    void markLibraryLoaded();

    // Where the application package lies (the file look-up's root) and the writable directory;
    // an empty text keeps the default.
    void setPaths(const std::string& packageDirectory, const std::string& writableDirectory);

    // Opens the surface of width x height frame pixels: a window (shown scaled down when the
    // display is smaller) or, headless or without a display, SDL's offscreen surface. It becomes
    // the engine's host view (GLView::getHostView()) and the renderer becomes the director's.
    // Empty on success, else a one-line reason.
    std::string openSurface(int width, int height, bool headless, const std::string& title);
    GLViewHost* getView() const { return m_view.get(); }
    bool isHeadless() const;
    // Window pixels per frame pixel: above 0, and 1 without a view or unless scaled down to fit.
    float getWindowScale() const;
    // Where the window lies on the display: its top-left corner and its size, in display pixels
    // (the scaled size when scaled down to fit). Empty without a window (offscreen or no view).
    std::vector<int> getWindowBounds() const;

    // The engine renderer's surface-created entry. The first call (the director has no view
    // yet) sets the host view's frame size and runs the application (did-finish-launching);
    // later calls reload the GL state: drawing
    // primitives, state cache, shaders and every texture, then post "event_come_to_foreground"
    // and restore the director's GL defaults.
    void surfaceCreated(int width, int height);
    // Whether the first surface creation launched the application (did-finish-launching true).
    bool isLaunched() const { return m_launched; }
    // The engine's background and foreground entries: the application's did-enter-background
    // and will-enter-foreground.
    void enterBackground();
    void enterForeground();

    // Replaces the time seed of the launch with this one (engine::Clock::timeSeed()).
    void setSeed(long seed);
    // The game time of the frame that runs now, in seconds (logs carry it).
    void setGameTime(double seconds) { m_gameTime = seconds; }
    double getGameTime() const { return m_gameTime; }

    // One frame's step: scheduler, actions and a pending scene change, then the drawing into the
    // frame target; the frame is shown by present(). The set clock (engine::Clock) moves on by
    // dt afterwards. False once the director has ended (the host's loop stops).
    bool step(float dt);
    void present();
    bool isEnded() const;

    // Reads SDL's events: touches and keys go to the engine; the life-cycle events come back.
    std::vector<int> pollEvents();
    // A touch in window pixels from the top-left corner.
    void injectTouch(int phase, int id, float windowX, float windowY);
    // A world point (canvas points, origin bottom left) in window pixels from the top-left
    // corner: the inverse of what injectTouch() and the GL view do to a touch. Unchanged without
    // a view.
    Point convertWorldToWindow(const Point& world) const;

    // A PNG of the frame drawn last (before present()); false on failure.
    bool screenshot(const std::string& path) const;
    // The state dump (SceneDump) into the file; false on failure.
    bool dump(const std::string& path) const;
    // The screen checks of the running scene, as lines of text (empty when clean), for a screen
    // of the given density in dots per inch. The library that knows the widgets installs them.
    using ScreenChecker = std::function<std::string(int dpi)>;
    void setScreenChecker(ScreenChecker checker) { m_screenChecker = std::move(checker); }
    // The checks' lines into the file (an empty file when clean); false when no checks are
    // installed or the file cannot be written.
    bool check(const std::string& path, int dpi) const;

    // JSON lines of every music, effect and stop call: {"t":…, "call":…, "name":…, "file":…,
    // "loop":…}. Empty path stops. False when the file cannot be opened.
    bool setAudioLog(const std::string& path);
    // JSON lines of statistics: a "start" line after the first frame presented since (the JVM's
    // start time that the host measured, the surface's creation time, the time from the
    // library's load to the end of that frame, all in milliseconds), then a "frames" line every
    // 100 frames: live engine objects, resident memory, malloc's in-use heap, frame times (step
    // to present).
    bool setStatsLog(const std::string& path, double jvmStartMilliseconds);
    // A statistics line now (event "frames" every 100 frames; hosts add their own, e.g. "game").
    void writeStats(const std::string& event);

    // Closes the logs, drops the view and ends SDL's video (the end of the process).
    void shutdown();

    // PlatformEventListener
    void onBackKey() override { m_events.push_back(Back); }
    void onFocusChanged(bool focused) override { m_events.push_back(focused ? FocusGained : FocusLost); }
    void onEnterBackground() override { m_events.push_back(Background); }
    void onEnterForeground() override { m_events.push_back(Foreground); }
    void onQuit() override { m_events.push_back(Quit); }

private:
    FrameDriver() = default;
    using Clock = std::chrono::steady_clock;
    static double millisecondsSince(Clock::time_point start);

    Retained<GLViewHost> m_view;
    bool m_launched = false;
    double m_gameTime = 0.0;
    std::vector<int> m_events;
    ScreenChecker m_screenChecker;
    std::ofstream m_audioLog;
    std::ofstream m_statsLog;
    double m_jvmStartMs = 0.0;
    double m_surfaceMs = 0.0;
    Clock::time_point m_loadedAt = Clock::now();
    Clock::time_point m_stepStart = Clock::now();
    std::uint64_t m_frames = 0; // presented since the statistics log opened
    std::vector<double> m_frameMs; // since the last "frames" line
};

} // namespace engine
