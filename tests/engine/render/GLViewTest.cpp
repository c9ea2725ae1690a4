/*
 * Tests how a view maps a fixed design canvas onto a frame of another size, and how touches given
 * in view pixels reach the layers of a running scene as canvas points. The parameterised part
 * compares scale and visible area with a table of expected numbers. The touch part drives begin,
 * move and end through a TestDirector, while recording layers append "name event" strings to a log
 * owned by the fixture. One comparison of that log checks both which layers were called and in
 * what order. Touch is enabled on a layer, and the layer is put under the scene, before the first
 * touch begins.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "tests/support/TestDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The expected values belong to the 480 x 320 canvas set in the test body. Scales are frame pixels
// per canvas point; the visible size and origin are in canvas points.
struct PolicyCase {
    float frameW, frameH;
    ResolutionPolicy policy;
    float scaleX, scaleY;
    float visibleW, visibleH;
    float originX, originY;
};

class PolicyTest : public ::testing::TestWithParam<PolicyCase> {};

} // namespace

TEST_P(PolicyTest, DesignResolutionGivesScaleAndVisibleArea) {
    const PolicyCase& c = GetParam();
    testsupport::TestDirector td(c.frameW, c.frameH);
    td.setDesignResolution(480, 320, c.policy);
    GLView* view = td.view();
    EXPECT_NEAR(view->getScaleX(), c.scaleX, 1e-3f);
    EXPECT_NEAR(view->getScaleY(), c.scaleY, 1e-3f);
    const Size visible = td.director()->getVisibleSize();
    const Point origin = td.director()->getVisibleOrigin();
    EXPECT_NEAR(visible.width, c.visibleW, 1e-2f);
    EXPECT_NEAR(visible.height, c.visibleH, 1e-2f);
    EXPECT_NEAR(origin.x, c.originX, 1e-2f);
    EXPECT_NEAR(origin.y, c.originY, 1e-2f);
    // The window size stays the whole canvas, even where NoBorder leaves just a part of it
    // visible.
    EXPECT_EQ(td.director()->getWinSize(), Size(480, 320));
}

INSTANTIATE_TEST_SUITE_P(
    Policies, PolicyTest,
    ::testing::Values(
        // 4:3 tablet: the canvas is cut left and right.
        PolicyCase{1024, 768, ResolutionPolicy::NoBorder, 2.4f, 2.4f, 426.667f, 320, 26.667f, 0},
        // 16:9 phone: cut top and bottom.
        PolicyCase{1136, 640, ResolutionPolicy::NoBorder, 2.36667f, 2.36667f, 480, 270.423f, 0, 24.789f},
        // Same aspect ratio: nothing cut.
        PolicyCase{960, 640, ResolutionPolicy::NoBorder, 2, 2, 480, 320, 0, 0},
        PolicyCase{1024, 768, ResolutionPolicy::ShowAll, 2.13333f, 2.13333f, 480, 320, 0, 0},
        PolicyCase{1024, 768, ResolutionPolicy::ExactFit, 2.13333f, 2.4f, 480, 320, 0, 0}));

TEST(GLView, WithoutADesignResolutionTheCanvasIsTheFrame) {
    testsupport::TestDirector td(800, 600);
    EXPECT_EQ(td.director()->getWinSize(), Size(800, 600));
    EXPECT_EQ(td.director()->getVisibleSize(), Size(800, 600));
    td.director()->setContentScaleFactor(2);
    EXPECT_EQ(td.director()->getWinSizeInPixels(), Size(1600, 1200));
}

TEST(GLView, ConvertToGLFlipsYOverTheCanvas) {
    testsupport::TestDirector td(1136, 640);
    td.setDesignResolution(480, 320, ResolutionPolicy::NoBorder);
    // The flip uses the canvas height of 320, not the 270.423 visible points: 320 - 20 = 300.
    // Converting back is the same subtraction.
    const Point gl = td.director()->convertToGL(Point(10, 20));
    EXPECT_EQ(gl, Point(10, 300));
    EXPECT_EQ(td.director()->convertToUI(gl), Point(10, 20));
}

namespace {

// Records the GL locations of the touches it gets.
class TouchLayer : public Layer {
public:
    // The layer comes back autoreleased, so the caller has to add it to a parent before the pool
    // drains. It borrows the log, which must outlive it.
    static TouchLayer* create(std::vector<std::string>* log, const std::string& name, bool claim) {
        auto* l = new TouchLayer();
        l->init();
        l->m_log = log;
        l->m_name = name;
        l->m_claim = claim;
        l->autorelease();
        return l;
    }
    bool touchBegan(Touch* t) override {
        record("began", t);
        first = t;
        return m_claim;
    }
    void touchMoved(Touch* t) override {
        record("moved", t);
        // Once a different object has been seen the flag stays false, so a single check at the end
        // covers the whole touch.
        sameTouch = sameTouch && t == first;
    }
    void touchEnded(Touch* t) override {
        record("ended", t);
        sameTouch = sameTouch && t == first;
        if (removeOnEnd) removeFromParent();
        if (removeParentOnEnd) getParent()->removeFromParent();
    }
    void touchCancelled(Touch* t) override { record("cancelled", t); }

    // A plain pointer that keeps nothing alive; a test that needs the touch after it is over has
    // to retain it.
    Touch* first = nullptr;
    bool sameTouch = true;
    // These two make touchEnded take the layer, or its parent along with it, out of the tree while
    // the handler is still running.
    bool removeOnEnd = false;
    bool removeParentOnEnd = false;
    Point last;

private:
    void record(const char* what, Touch* t) {
        last = t->getLocation();
        m_log->push_back(m_name + " " + what);
    }
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
    bool m_claim = false;
};

// The log is declared first and therefore destroyed last, after the pool and the director, so the
// pointer held by the layers stays valid throughout a test.
class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        td.setDesignResolution(480, 320, ResolutionPolicy::NoBorder);
        scene = Scene::create();
        td.director()->runWithScene(scene);
        td.step();
    }
    std::vector<std::string> log;
    testsupport::TestDirector td{1136, 640};
    AutoreleasePoolScope pool;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(TouchTest, ViewPixelsBecomeCanvasPointsAndOneTouchObjectLivesFromBeganToEnded) {
    TouchLayer* layer = TouchLayer::create(&log, "l", true);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    td.touchBegin(3, 0, 0); // top left of the screen
    EXPECT_NEAR(layer->last.x, 0, 1e-3f);
    EXPECT_NEAR(layer->last.y, 295.211f, 1e-2f); // visible origin y + visible height
    // Half of 1136 x 640 is the centre of the canvas, 240, 160, because NoBorder cuts the same
    // amount from opposite sides.
    td.touchMove(3, 568, 320);
    EXPECT_NEAR(layer->last.x, 240, 1e-3f);
    EXPECT_NEAR(layer->last.y, 160, 1e-3f);
    td.touchMove(9, 10, 10); // never began: ignored
    td.touchEnd(3, 1136, 640);
    EXPECT_NEAR(layer->last.x, 480, 1e-3f);
    EXPECT_NEAR(layer->last.y, 24.789f, 1e-2f);
    EXPECT_TRUE(layer->sameTouch);
    EXPECT_EQ(log, (std::vector<std::string>{"l began", "l moved", "l ended"}));
    td.touchEnd(3, 0, 0); // already ended
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TouchTest, ATouchConvertsIntoAScaledNodesSpace) {
    TouchLayer* layer = TouchLayer::create(&log, "l", true);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    Node* target = Node::create();
    target->setContentSize(Size(100, 50));
    target->setAnchorPoint(Point(0.5f, 0.5f));
    target->setPosition(240, 160);
    target->setScale(2);
    scene->addChild(target);
    // The target measures 200 x 100 after scaling and covers 140..340 x 110..210. The touch at
    // 240, 160 is thus (240 - 140) / 2 = 50 and (160 - 110) / 2 = 25 in its own space, and zero
    // when measured from the centred anchor.
    td.touchBegin(1, 568, 320); // the centre of the screen
    const Point local = target->convertTouchToNodeSpace(layer->first);
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 25, 1e-3f);
    const Point ar = target->convertTouchToNodeSpaceAR(layer->first);
    EXPECT_NEAR(ar.x, 0, 1e-3f);
    EXPECT_NEAR(ar.y, 0, 1e-3f);
    td.touchEnd(1, 568, 320);
}

TEST_F(TouchTest, PriorityOrdersLayersAndSwallowingStopsTheTouch) {
    TouchLayer* low = TouchLayer::create(&log, "low", true);
    TouchLayer* high = TouchLayer::create(&log, "high", true);
    TouchLayer* spy = TouchLayer::create(&log, "spy", true);
    low->setTouchEnabled(true);
    high->setTouchEnabled(true);
    high->setTouchPriority(-10);
    spy->setTouchEnabled(true);
    spy->setTouchPriority(-20);
    spy->setSwallowsTouches(false);
    scene->addChild(low);
    scene->addChild(high);
    scene->addChild(spy);
    td.touchBegin(1, 100, 100);
    td.touchEnd(1, 100, 100);
    // Lower priority values come first: -20, then -10. The spy lets the touch pass on, while
    // "high" swallows it, so "low" gets neither the begin nor the end.
    EXPECT_EQ(log, (std::vector<std::string>{"spy began", "high began", "spy ended", "high ended"}));

    log.clear();
    high->setTouchEnabled(false);
    spy->removeFromParent(); // leaving the stage unregisters
    td.touchBegin(2, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"low began"}));
}

TEST_F(TouchTest, AHandlerMayRemoveItsOwnLayer) {
    TouchLayer* layer = TouchLayer::create(&log, "l", true);
    layer->setTouchEnabled(true);
    layer->removeOnEnd = true;
    scene->addChild(layer);
    AutoreleasePool::current()->drain(); // only the scene holds the layer now
    td.touchBegin(1, 10, 10);
    td.touchEnd(1, 10, 10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // With the layer gone this begin finds no receiver, and the log keeps its two entries.
    td.touchBegin(2, 10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"l began", "l ended"}));
}

TEST_F(TouchTest, AHandlerMayRemoveItsParent) {
    Node* holder = Node::create();
    TouchLayer* layer = TouchLayer::create(&log, "l", true);
    layer->setTouchEnabled(true);
    // Removing the holder drops the layer indirectly, while its touchEnded is still on the stack;
    // the caller of the handler needs a reference of its own until it returns.
    layer->removeParentOnEnd = true;
    holder->addChild(layer);
    scene->addChild(holder);
    AutoreleasePool::current()->drain(); // the scene holds the last reference to both
    td.touchBegin(1, 10, 10);
    td.touchEnd(1, 10, 10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"l began", "l ended"}));
}

TEST_F(TouchTest, ABeginForAnIdStillInProgressCancelsTheOldTouchFirst) {
    // The end of a touch can get lost (e.g. released outside the window); its id then begins again.
    TouchLayer* layer = TouchLayer::create(&log, "l", true);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    td.touchBegin(0, 10, 10);
    // Holding the old touch keeps its memory in use, so the new touch can't land at the same
    // address and upset the pointer comparison below.
    Retained<Touch> stale(layer->first);
    td.touchBegin(0, 20, 20);
    EXPECT_NE(layer->first, stale.get()); // a fresh touch with its own start
    td.touchEnd(0, 20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"l began", "l cancelled", "l began", "l ended"}));
    EXPECT_EQ(stale->retainCount(), 1u); // nobody follows the old touch any more
}
