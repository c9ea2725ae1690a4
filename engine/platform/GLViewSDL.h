#pragma once

#include "engine/render/GLView.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class Image;

// The GL view on SDL: a window with a GLES 2 context, or a hidden surface through SDL's
// offscreen video driver (used automatically when there is no DISPLAY or WAYLAND_DISPLAY, or
// when SDL_VIDEODRIVER=offscreen). Making one makes its context current, resets the renderer
// and uploads every live texture into the new context. GL thread only.
class GLViewSDL : public GLView {
public:
    // A frame of width x height pixels; null when SDL or the context cannot be set up.
    // headless asks for the offscreen driver even with a display (SDL's video driver is chosen
    // once per process, by the first view).
    static GLViewSDL* create(const std::string& title, int width, int height, bool headless = false);
    bool init(const std::string& title, int width, int height, bool headless = false);
    ~GLViewSDL() override;

    bool isOpenGLReady() const override { return m_context != nullptr; }
    // Shows the frame; headless, waits until the frame is drawn.
    void swapBuffers() override;
    void end() override;
    // True once end() was called (the host's loop stops).
    bool isEnded() const { return m_ended; }

    // Scissor in canvas points, converted through the design-resolution scale; pending drawing
    // is flushed first.
    void setScissorEnabled(bool enabled) override;
    void setScissorInPoints(float x, float y, float width, float height) override;

    // The frame as drawn so far (pending drawing flushed): RGBA, rows top-down, frame size.
    // Read it after a frame has been drawn and before the buffers are swapped, or at any time
    // on the offscreen driver, which keeps the last frame.
    std::vector<std::uint8_t> readPixels() const;
    // The frame as an image (autoreleased).
    Image* captureImage() const;
    // Writes the frame as a PNG file; false on failure.
    bool saveScreenshot(const std::string& path) const;

    // Writes the next frame as a PNG file just before its buffers are swapped (safe with any
    // driver); isScreenshotPending() until then. The result is in lastScreenshotSucceeded().
    void requestScreenshot(const std::string& path) { m_screenshotPath = path; }
    bool isScreenshotPending() const { return !m_screenshotPath.empty(); }
    bool lastScreenshotSucceeded() const { return m_lastScreenshotOk; }

    // Drops the GL context and makes a new one, as after the platform lost the surface: the
    // renderer forgets its GL objects and every texture is uploaded again. False on failure.
    bool recreateContext();

    SDL_Window* getWindow() const { return m_window; }
    bool isHeadless() const override { return m_headless; }

private:
    bool createContext();
    void contextCreated();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_headless = false;
    bool m_ended = false;
    std::string m_screenshotPath;
    bool m_lastScreenshotOk = false;
};

} // namespace engine
