#pragma once

#include "engine/Color4B.h"
#include "engine/GLViewSDL.h"
#include "engine/Retained.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// An offscreen GL view in the director with the renderer as its back end and a running scene;
// frames are stepped with a fixed dt and can be read back.
class GLFixture : public ::testing::Test {
protected:
    int kWidth = 160;
    int kHeight = 120;

    void SetUp() override;
    void TearDown() override;

    void step(int frames = 1, float dt = 1.0f / 60.0f);
    // Draws one frame and keeps its pixels.
    void drawFrame();
    // RGBA at (x, y) in GL pixels (origin bottom left) of the last frame drawn.
    engine::Color4B pixel(int x, int y) const;
    // Writes the last frame as a PNG into the writable directory (and into $LB_KEEP_FRAMES_DIR
    // when set); returns the path.
    std::string saveFrame(const std::string& name) const;

    engine::Retained<engine::GLViewSDL> m_view;
    engine::Retained<engine::Scene> m_scene;
    std::vector<std::uint8_t> m_pixels;
};

::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                     int tolerance = 3);
