#pragma once

#include "engine/platform/GLViewSDL.h"

namespace engine {

// The GL view that a host drives frame by frame: the director's swap only marks the frame as
// drawn, and the host presents it when it has read what it needs (screenshots, dumps).
// A window larger than the display is shown scaled down to fit: the game still draws at the
// full frame size (into an offscreen framebuffer that presenting scales into the window), so
// every pixel the game and the host see is a frame pixel. GL thread only.
class GLViewHost : public GLViewSDL {
public:
    // A frame of width x height pixels; null when SDL or the context cannot be set up. With
    // fitToDisplay a window larger than the display's usable area is made smaller.
    static GLViewHost* create(const std::string& title, int width, int height, bool headless, bool fitToDisplay);
    bool init(const std::string& title, int width, int height, bool headless, bool fitToDisplay);
    ~GLViewHost() override;

    // Marks the frame as drawn; present() shows it.
    void swapBuffers() override;
    // Shows the drawn frame (scaled when the window is smaller) and swaps; the next frame draws
    // into the frame target again.
    void present();
    // Makes the frame target current for drawing and reading (the offscreen framebuffer when
    // scaled, else the window's).
    void bindFrameTarget();
    bool isFramePending() const { return m_framePending; }

    // The director ended: the host's loop stops. A new launch on the surface clears it.
    void end() override { m_ended = true; }
    bool hasEnded() const { return m_ended; }
    void clearEnded() { m_ended = false; }

    // Window pixels per frame pixel (1 unless scaled down to fit).
    float getWindowScale() const { return m_windowScale; }

private:
    bool createFrameTarget(int width, int height);
    bool createBlitProgram();
    void destroyGLObjects();

    float m_windowScale = 1.0f;
    bool m_framePending = false;
    bool m_ended = false;
    unsigned m_framebuffer = 0;
    unsigned m_colorTexture = 0;
    unsigned m_program = 0;
    unsigned m_quadBuffer = 0;
};

} // namespace engine
