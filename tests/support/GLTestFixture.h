#pragma once

#include "engine/base/Color.h"
#include "engine/base/Retained.h"
#include "engine/media/Image.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// An offscreen GL view installed in the director with the renderer as its back end; a scene to
// put nodes in; frames stepped with a fixed dt, drawn on demand and their pixels read back.
class GLTestFixture : public ::testing::Test {
protected:
    // Frame size in pixels; a subclass may change it in its constructor.
    int kWidth = 64;
    int kHeight = 64;
    // Background of every frame; a subclass may change it in its constructor.
    engine::Color4F m_clearColor{0, 0, 0, 1};

    void SetUp() override;
    void TearDown() override;

    // Main-loop steps with a fixed dt.
    void step(int frames = 1, float dt = 1.0f / 60.0f);
    // Draws one frame of the scene (a main-loop step) and reads it back.
    void drawFrame();
    // A sprite of the whole texture at the position, added to the scene.
    engine::Sprite* spriteAt(engine::Texture2D* texture, float x, float y);
    // Draw calls of the last drawn frame.
    unsigned drawCalls() const { return engine::Renderer::getInstance()->getDrawCallsLastFrame(); }
    // RGBA at (x, y) in GL pixels (origin bottom left) of the last frame.
    engine::Color4B pixel(int x, int y) const;
    // Writes RGBA pixels (rows top-down) as a PNG into the writable directory; returns its path.
    std::string writePng(const std::string& name, int w, int h, const std::vector<std::uint8_t>& rgba) const;
    // Writes the last frame as a PNG into the writable directory (and into $LB_KEEP_FRAMES_DIR
    // when set, to look at); returns the path.
    std::string saveFrame(const std::string& name) const;
    // A w x h image split in four: top-left red, top-right green, bottom-left blue,
    // bottom-right white; all opaque.
    static std::vector<std::uint8_t> quadrants(int w, int h);

    engine::Retained<engine::GLViewSDL> m_view;
    engine::Retained<engine::Scene> m_scene;
    std::vector<std::uint8_t> m_pixels;
};

// Colour equality within a tolerance per channel.
::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected, int tolerance = 2);
