/*
 * Drives the one shared director through a view of its own. Construction and destruction both
 * reset that director, so two instances must not overlap. Touches go straight to the view, while
 * time passes only through mainLoop, in step and advance.
 */
#include "tests/support/TestDirector.h"

namespace testsupport {

using namespace engine;

TestDirector::TestDirector(float frameWidth, float frameHeight) {
    Director::getInstance()->reset();
    m_view = GLView::create();
    m_view->setFrameSize(frameWidth, frameHeight);
    Director::getInstance()->setOpenGLView(m_view.get());
}

TestDirector::~TestDirector() {
    // The director is reset while the view is still held here; only then is this reference
    // dropped.
    Director::getInstance()->reset();
    m_view.reset();
}

void TestDirector::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    m_view->setDesignResolutionSize(width, height, policy);
}

void TestDirector::step(float dt, int frames) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(dt);
}

void TestDirector::advance(float seconds, float dt) {
    // The small threshold keeps float residue from adding a near-zero frame. 0.05 s with dt 0.02
    // runs 0.02, 0.02 and 0.01. dt must be positive, or the loop never ends.
    while (seconds > 1e-6f) {
        const float d = seconds < dt ? seconds : dt;
        Director::getInstance()->mainLoop(d);
        seconds -= d;
    }
}

void TestDirector::touchBegin(int id, float x, float y) { m_view->handleTouchesBegin(1, &id, &x, &y); }
void TestDirector::touchMove(int id, float x, float y) { m_view->handleTouchesMove(1, &id, &x, &y); }
void TestDirector::touchEnd(int id, float x, float y) { m_view->handleTouchesEnd(1, &id, &x, &y); }
void TestDirector::touchCancel(int id, float x, float y) { m_view->handleTouchesCancel(1, &id, &x, &y); }

} // namespace testsupport
