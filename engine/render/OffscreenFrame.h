#pragma once

#include "engine/base/Color.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// A framebuffer of its own, of the frame's size, to draw a frame again away from the screen and
// read it back: what the screen would show with some nodes left out, or a node alone. The
// screen's own frame is untouched. Needs a current GL context; GL thread only.
class OffscreenFrame {
public:
    // A width x height pixels framebuffer; isReady() is false when GL cannot make one.
    OffscreenFrame(int width, int height);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    bool isReady() const { return m_framebuffer != 0; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    // Runs one frame of the renderer into the framebuffer: it is cleared with the colour (the
    // renderer's clear colour when null), then the drawing runs (for example a scene's visit),
    // and the pixels are read back: RGBA, rows top-down. Empty when not ready.
    std::vector<std::uint8_t> draw(const std::function<void()>& drawing, const Color4F* clear = nullptr);

private:
    int m_width = 0;
    int m_height = 0;
    unsigned m_framebuffer = 0;
    unsigned m_texture = 0;
};

} // namespace engine
