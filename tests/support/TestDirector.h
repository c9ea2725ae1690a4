#pragma once

#include "engine/base/Retained.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"

namespace testsupport {

// Puts the director into a known state for one test and tears everything down afterwards:
// installs a GPU-free GLView with the frame size (pixels) and, when given, a design resolution,
// and steps the main loop with a fixed dt. Touches are injected in view pixels (origin top left).
class TestDirector {
public:
    explicit TestDirector(float frameWidth = 480, float frameHeight = 320);
    ~TestDirector();
    TestDirector(const TestDirector&) = delete;
    TestDirector& operator=(const TestDirector&) = delete;

    void setDesignResolution(float width, float height, engine::ResolutionPolicy policy);
    // Runs `frames` main-loop steps of dt seconds each.
    void step(float dt = 1.0f / 60.0f, int frames = 1);
    // Runs steps of dt until `seconds` have passed (the last step may be shorter).
    void advance(float seconds, float dt = 1.0f / 60.0f);

    void touchBegin(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchEnd(int id, float x, float y);
    void touchCancel(int id, float x, float y);

    engine::Director* director() const { return engine::Director::getInstance(); }
    engine::GLView* view() const { return m_view.get(); }

private:
    engine::Retained<engine::GLView> m_view;
};

} // namespace testsupport
