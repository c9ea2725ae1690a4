/*
 * Drives a scroll view with simulated touches and counted frames and checks where its content
 * comes to rest, then tests the view's timer and clipping node on their own. In the fixture tests
 * a touch goes through the test director to the view, which moves the content node, while a pad
 * inside that content shows by its press and lock counts how the widgets were treated. Release
 * steps, slides and springs advance with frames, so the number of steps after a touch is part of
 * what is tested. The director and the autorelease pool are shared state, which the fixture sets
 * up and clears around its tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrButtonDef.h"
#include "kit/widgets/wrScissoredNodeWithLock.h"
#include "kit/widgets/wrScrollTimer.h"
#include "kit/widgets/wrScrollTimerDelegate.h"
#include "kit/widgets/wrScrollView.h"
#include "kit/widgets/wrScrollViewDelegate.h"
#include "tests/kit/extras/TestPad.h"
#include "tests/support/TestDirector.h"

using namespace engine;
using namespace wrenlib;

namespace {

// Length of one simulated frame. A spring back of 0.2 s takes 12 of them and a slide of 0.5 s
// takes 30, so frames(60) outlasts a full slide followed by a spring.
constexpr float kFrame = 1.0f / 60.0f;

// Records what the delegate hears. Both vectors grow by one per call, so equal indices belong to
// the same notification.
class ScrollLog : public wrScrollViewDelegate {
public:
    void scrollViewDidScroll(const Point& relative, wrScrollView* view) override {
        positions.push_back(relative);
        views.push_back(view);
    }
    std::vector<Point> positions;
    std::vector<wrScrollView*> views;
};

}  // namespace

// A 200 x 100 view with its lower-left corner at (100, 50) on a 480 x 320 screen, holding a
// 400 x 500 content (centred: at (-100, -200), so it may move 100 either way horizontally and
// 200 vertically) with a pad under the view's centre.
class ScrollViewTest : public ::testing::Test {
protected:
    // Puts the middle of the pad under (200, 100), where many of the touches land: it is at (200,
    // 250) in the content, the content is at (-100, -200) in the view, and the view's corner is at
    // (100, 50), so x is 200 - 100 + 100 and y is 250 - 200 + 50.
    void SetUp() override {
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        m_td.step();
        m_content = Node::create();
        m_content->setContentSize(Size(400, 500));
        m_pad = TestPad::create(180, 230, 40, 40);
        m_content->addChild(m_pad);
        m_view = wrScrollView::create(m_content);
        m_view->setContentSize(Size(200, 100));
        // The position names the middle of the view, so half of 200 x 100 is taken off to get the
        // corner at (100, 50).
        m_view->setPosition(Point(200, 100));
        m_view->setScrollHorizontal(true);
        m_view->setScrollVertical(true);
        m_scene->addChild(m_view);
        m_td.step();
    }
    // The fixture's own references go first, so that after the director's reset and the drain none
    // of them keeps a node alive into the next test.
    void TearDown() override {
        m_view.reset();
        m_content.reset();
        m_pad.reset();
        m_scene.reset();
        Director::getInstance()->reset();
        AutoreleasePool::current()->drain();
    }

    // Touches in GL points (origin bottom left), each followed by one frame.
    void begin(float x, float y) { m_td.touchBegin(1, x, 320 - y), m_td.step(); }
    // The test director counts y from the top of the 320-point screen, hence the subtraction: a GL
    // height of 100 is sent as 220. Tests that must look at the state before the next frame call
    // m_td directly instead.
    void move(float x, float y) { m_td.touchMove(1, x, 320 - y), m_td.step(); }
    void end(float x, float y) { m_td.touchEnd(1, x, 320 - y), m_td.step(); }
    void cancel(float x, float y) { m_td.touchCancel(1, x, 320 - y), m_td.step(); }
    void frames(int n) { m_td.step(kFrame, n); }
    Point pos() const { return m_content->getPosition(); }

public:
    // Public because the case table in RefusesTouchesItShouldNotFollow reaches these through a
    // ScrollViewTest pointer, which a derived test class may not do with protected members. m_td
    // is declared first, so it is built before the retained nodes and destroyed after them.
    testsupport::TestDirector m_td;
    Retained<Scene> m_scene;
    Retained<Node> m_content;
    Retained<TestPad> m_pad;
    Retained<wrScrollView> m_view;
};

TEST_F(ScrollViewTest, StartsCentredWithBounds) {
    EXPECT_EQ(pos(), Point(-100, -200));
    // The bounds are the rectangle that the content's edges have to cover, not limits on its
    // position. With an upper bound of 200 and a width of 400, x may go down to 200 - 400 = -200
    // and up to the lower bound of 0.
    EXPECT_EQ(m_view->getLowerBound(), Point(0, 0));
    EXPECT_EQ(m_view->getUpperBound(), Point(200, 100));
    EXPECT_EQ(m_view->getClipNode()->getContentSize(), Size(200, 100));
    // The clip node stands between view and content even while clipping is off; it is merely
    // disabled.
    EXPECT_EQ(m_content->getParent(), m_view->getClipNode());
    EXPECT_FALSE(m_view->getClipContent());
    EXPECT_FALSE(m_view->getClipNode()->getEnabled());
}

// Tries both sides of the threshold: 19 pixels remain a press on the pad, 20 turn the touch into a
// drag, whose lock makes the pad drop its press.
TEST_F(ScrollViewTest, DragStartsAtTwentyPixels) {
    struct Case {
        float distance;
        float moved;
        int presses;
    };
    for (const Case c : {Case{19, 0, 1}, Case{20, 20, 0}}) {
        SCOPED_TRACE(c.distance);
        m_view->changeContentPosition(Point(-100, -200));
        m_pad->presses = 0;
        begin(200, 100);
        EXPECT_TRUE(m_pad->tracking());
        move(200, 100 - c.distance);
        EXPECT_EQ(m_view->isDragging(), c.moved != 0);
        // The step that reaches the threshold is applied whole, not just the part beyond it: -200
        // - 20 = -220.
        EXPECT_FLOAT_EQ(pos().y, -200 - c.moved);
        EXPECT_EQ(m_pad->lockCount, c.moved != 0 ? 1 : 0);
        end(200, 100 - c.distance);
        EXPECT_EQ(m_pad->presses, c.presses);
        frames(60);  // any slide ends and the content is unlocked
        EXPECT_EQ(m_pad->lockCount, 0);
        EXPECT_FALSE(m_view->isContentLocked());
    }
}

// The threshold is compared after scaling by the content scale factor, while the content still
// moves in points: 10 of them, from -200 to -210.
TEST_F(ScrollViewTest, TwentyPixelsAreMeasuredInPixels) {
    Director::getInstance()->setContentScaleFactor(2);
    begin(200, 100);
    move(200, 90);  // 10 points = 20 pixels
    EXPECT_TRUE(m_view->isDragging());
    EXPECT_FLOAT_EQ(pos().y, -210);
    end(200, 90);
    // The director outlives this test, so the factor is put back for the tests that follow.
    Director::getInstance()->setContentScaleFactor(1);
}

TEST_F(ScrollViewTest, DisabledAxesDoNotMove) {
    struct Case {
        bool horizontal, vertical;
        Point moved;
    };
    for (const Case c : {Case{false, true, {0, 30}}, Case{true, false, {30, 0}}, Case{false, false, {0, 0}},
                         Case{true, true, {30, 30}}}) {
        SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical);
        m_view->changeContentPosition(Point(-100, -200));
        m_view->setScrollHorizontal(c.horizontal);
        m_view->setScrollVertical(c.vertical);
        begin(200, 100);
        move(230, 130);
        // The touch becomes a drag even with both axes off; the flags limit how the content moves,
        // not whether the finger is followed.
        EXPECT_TRUE(m_view->isDragging());
        EXPECT_EQ(pos(), Point(-100, -200) + c.moved);
        end(230, 130);
        frames(60);
        // The slide keeps to the allowed axes too.
        if (!c.horizontal) {
            EXPECT_FLOAT_EQ(pos().x, -100);
        }
        if (!c.vertical) {
            EXPECT_FLOAT_EQ(pos().y, -200);
        }
    }
}

// Covers the damped pull and the spring that follows it. Beyond a bound the content takes 0.4 of
// the finger's movement, so 100 points give 40, and the spring needs 0.2 s, or 12 frames, to undo
// them.
TEST_F(ScrollViewTest, PullPastABoundIsDampedAndSpringsBackInATenthOfASecondPair) {
    m_view->changeContentPosition(Point(-100, 0));  // resting at the top bound
    begin(200, 100);
    move(200, 120);
    move(200, 200);
    EXPECT_NEAR(pos().y, 40, 1e-4);  // 100 points outward move it 40
    EXPECT_EQ(m_view->getVerticalOverslide(), wrScrollView::kOverslideTop);
    end(200, 200);
    EXPECT_TRUE(m_view->isBouncing());
    // Eased by the square root: after half the time 71 % of the way is done.
    frames(5);
    // The frame inside end() counts as well, so 6 of 12 frames have passed: 40 - 40 * 0.707 leaves
    // about 11.7 points.
    EXPECT_NEAR(pos().y, 40 - 40 * std::sqrt(6.0f / 12.0f), 0.05);
    m_td.advance(0.2f - 6 * kFrame, kFrame);
    EXPECT_NEAR(pos().y, 0, 1e-3);
    EXPECT_FLOAT_EQ(pos().x, -100);
    // Twelve additions of 1/60 need not reach 0.2 exactly in floating point, so one more frame
    // makes sure the spring has finished.
    frames(1);
    EXPECT_FALSE(m_view->isBouncing());
    EXPECT_NEAR(pos().y, 0, 1e-3);
    // No slide along the axis that sprang back.
    frames(60);
    EXPECT_NEAR(pos().y, 0, 1e-3);
    EXPECT_FALSE(m_view->isContentLocked());
}

TEST_F(ScrollViewTest, NewTouchIsRefusedWhileSpringingBack) {
    m_view->changeContentPosition(Point(-100, 0));
    begin(200, 100);
    move(200, 130);
    end(200, 130);
    ASSERT_TRUE(m_view->isBouncing());
    // Sent without the helpers, so y is already counted from the top: 320 - 220 = 100 is the
    // middle of the view. The touch is therefore refused because of the spring, not because of its
    // place.
    m_td.touchBegin(2, 200, 220);
    EXPECT_EQ(m_view->getCurrentTouch(), nullptr);
    m_td.touchEnd(2, 200, 220);
}

TEST_F(ScrollViewTest, SmallContentSitsCentredAndSpringsBackToTheCentre) {
    Retained<Node> small = Node::create();
    small->setContentSize(Size(100, 50));
    m_view->setContentNode(small);
    EXPECT_EQ(m_content->getParent(), nullptr);
    EXPECT_EQ(pos(), Point(400 / 2 - 300, -200));  // the old content is no longer placed
    EXPECT_EQ(small->getPosition(), Point(50, 25));
    // For content smaller than the view the bounds are its resting rectangle: (200 - 100) / 2 = 50
    // and (100 - 50) / 2 = 25, with the size added for the upper corner. A pull in either
    // direction is thus already past a bound.
    EXPECT_EQ(m_view->getLowerBound(), Point(50, 25));
    EXPECT_EQ(m_view->getUpperBound(), Point(150, 75));
    begin(200, 100);
    move(230, 80);
    move(260, 60);
    EXPECT_GT(small->getPositionX(), 50);
    EXPECT_LT(small->getPositionY(), 25);
    end(260, 60);
    frames(60);
    EXPECT_NEAR(small->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(small->getPositionY(), 25, 1e-3);
    EXPECT_FALSE(m_view->isBouncing());
}

// Traces a release into a slide, once for a lifted finger and once for a cancelled touch, which
// must behave alike. The threshold is measured from where the touch began, but only the latest
// step moves the content, so the first 10 points are lost: y goes from -200 to -190 at the second
// move and to -180 at the third.
TEST_F(ScrollViewTest, ThreeStepsOfTenSlideNinetyPoints) {
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "ended");
        m_view->changeContentPosition(Point(-100, -200));
        begin(200, 60);
        move(200, 70);  // below the threshold: not stored
        move(200, 80);
        move(200, 90);
        EXPECT_NEAR(pos().y, -180, 1e-4);
        if (cancelled) {
            m_td.touchCancel(1, 200, 320 - 100);
        } else {
            m_td.touchEnd(1, 200, 320 - 100);
        }
        // The samples are the two dragging moves and the release step, 10 points each. Their
        // average of 10 becomes a velocity of 180 points per second, which over 0.5 s carries the
        // content 90 points.
        EXPECT_EQ(m_view->getVelocitySamples()->count(), 3u);
        EXPECT_NEAR(m_view->getSlideData()->getVelocity().y, 180, 1e-3);
        EXPECT_FLOAT_EQ(m_view->getSlideData()->getVelocity().x, 0);
        EXPECT_TRUE(m_view->getSlideData()->getRunning());
        EXPECT_TRUE(m_view->isContentLocked());
        m_td.advance(0.5f, kFrame);
        // The release step, applied in the first of these frames, brings y to -170; the slide adds
        // its 90 points to that and ends at -80.
        EXPECT_NEAR(pos().y, -170 + 90, 0.01);
        frames(1);
        EXPECT_NEAR(pos().y, -170 + 90, 0.01);
        EXPECT_FALSE(m_view->getSlideData()->getRunning());
        EXPECT_FALSE(m_view->isContentLocked());
        EXPECT_EQ(m_pad->lockCount, 0);
    }
}

// The drag starts with the fifth move, at 5 * 4 = 20 points, so moves 5 to 15 give 11 samples and
// the release a twelfth. The two oldest are dropped to keep ten.
TEST_F(ScrollViewTest, AtMostTenStepsAreKept) {
    begin(200, 60);
    for (int i = 1; i <= 15; ++i) move(200, 60 + 4.0f * i);
    end(200, 120);
    ASSERT_EQ(m_view->getVelocitySamples()->count(), 10u);
    // Nine steps of 4 points and the release step of 0, over 10.
    EXPECT_NEAR(m_view->getAverageVelocity().y, 3.6f, 1e-4);
}

// Starts 50 points below the bound at 0. The drag brings y to -30 and the release step to -20, so
// an uncut slide of 90 points would end at 70.
TEST_F(ScrollViewTest, SlideThatReachesABoundIsCutThenSpringsBack) {
    m_view->changeContentPosition(Point(-100, -50));
    begin(200, 60);
    move(200, 70);
    move(200, 80);
    move(200, 90);
    m_td.touchEnd(1, 200, 320 - 100);
    EXPECT_NEAR(pos().y, -30, 1e-4);  // the release step is applied in the next frame
    // Within a few frames the slide crosses the bound at 0 and is cut to 0.05 s.
    float highest = pos().y;
    bool cut = false;
    for (int i = 0; i < 6 && !cut; ++i) {
        frames(1);
        highest = std::max(highest, pos().y);
        // The shortened duration of the slide's timer is the sign that the bound was crossed. The
        // loop stops at that frame because the 0.05 s are counted from there.
        cut = m_view->getSlideData()->getTimer()->getDuration() == wrScrollView::kSlideCutDuration;
    }
    ASSERT_TRUE(cut);
    m_td.advance(0.05f, kFrame);
    frames(1);
    EXPECT_FALSE(m_view->getSlideData()->getRunning());
    EXPECT_TRUE(m_view->isBouncing());
    highest = std::max(highest, pos().y);
    EXPECT_GT(highest, 0);
    EXPECT_LT(highest, 20);  // far short of the 70 points a full slide would reach
    // Longer than the 0.2 s a spring takes, so the content is back at the bound by now.
    m_td.advance(0.25f, kFrame);
    EXPECT_FALSE(m_view->isBouncing());
    EXPECT_NEAR(pos().y, 0, 1e-3);
    EXPECT_FALSE(m_view->isContentLocked());
}

// The slide starts at -170 and could reach -80 at most, well short of the bound at 0. No spring
// can therefore move the content after the tap, and it has to stay exactly where it was stopped.
TEST_F(ScrollViewTest, TapStopsASlideAndLeavesTheContent) {
    begin(200, 60);
    move(200, 70);
    move(200, 80);
    move(200, 90);
    end(200, 100);
    frames(3);
    const Point stopped = pos();
    begin(200, 100);
    EXPECT_FALSE(m_view->getSlideData()->getRunning());
    EXPECT_FALSE(m_view->isContentLocked());
    EXPECT_EQ(m_pad->lockCount, 0);
    end(200, 100);
    frames(30);
    EXPECT_EQ(pos(), stopped);
}

// From -20 the two dragging moves bring the content to the bound at 0, and the release and the
// slide carry it beyond. A tap that merely stopped the movement would leave it resting out of
// bounds.
TEST_F(ScrollViewTest, TapDuringACutSlideStillBringsTheContentBack) {
    m_view->changeContentPosition(Point(-100, -20));
    begin(200, 60);
    move(200, 70);
    move(200, 80);
    move(200, 90);
    end(200, 100);
    frames(3);
    ASSERT_GT(pos().y, 0);
    begin(200, 100);
    end(200, 100);
    frames(20);
    EXPECT_NEAR(pos().y, 0, 1e-3);
}

// Runs through the reasons for refusing a touch, one at a time. The view covers (100, 50) to (300,
// 150), so 99 and 49 lie one point outside it.
TEST_F(ScrollViewTest, RefusesTouchesItShouldNotFollow) {
    struct Case {
        const char* what;
        float x, y;
        // Plain function pointers: the lambdas capture nothing and get the test as an argument
        // instead.
        void (*prepare)(ScrollViewTest*);
        void (*undo)(ScrollViewTest*);
    };
    auto none = [](ScrollViewTest*) {};
    const Case cases[] = {
        {"outside", 99, 100, none, none},
        {"below", 200, 49, none, none},
        {"locked", 200, 100, [](ScrollViewTest* t) { t->m_view->lock(); },
         [](ScrollViewTest* t) { t->m_view->unlock(); }},
        {"hidden parent", 200, 100, [](ScrollViewTest* t) { t->m_scene->setVisible(false); },
         [](ScrollViewTest* t) { t->m_scene->setVisible(true); }},
        {"no content", 200, 100, [](ScrollViewTest* t) { t->m_view->setContentNode(nullptr); },
         [](ScrollViewTest* t) { t->m_view->setContentNode(t->m_content); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(this);
        begin(c.x, c.y);
        EXPECT_EQ(m_view->getCurrentTouch(), nullptr);
        end(c.x, c.y);
        // Puts the view back in order, so that the next case is refused for its own reason alone.
        c.undo(this);
    }
    // Edges count as inside.
    begin(100, 50);
    EXPECT_NE(m_view->getCurrentTouch(), nullptr);
    // A second finger is not followed.
    m_td.touchBegin(2, 300, 320 - 150);
    // The second finger is on the opposite corner, which would count as inside too; it is ignored
    // because another touch is already followed.
    EXPECT_NE(m_view->getCurrentTouch()->getID(), 2);
    m_td.touchEnd(2, 300, 320 - 150);
    end(100, 50);
}

// Locks the view twice: in the middle of a drag, which drops the touch and leaves the content
// where it is, and after a release, where the slide that has begun runs on.
TEST_F(ScrollViewTest, LockForgetsTheTouchButNotTheSlide) {
    begin(200, 60);
    move(200, 70);
    move(200, 80);
    EXPECT_TRUE(m_view->isDragging());
    m_view->lock();
    EXPECT_TRUE(m_view->getLocked());
    EXPECT_EQ(m_view->getCurrentTouch(), nullptr);
    const Point held = pos();
    move(200, 120);  // no longer followed
    EXPECT_EQ(pos(), held);
    end(200, 120);
    m_view->unlock();
    EXPECT_FALSE(m_view->getLocked());

    begin(200, 60);
    move(200, 70);
    move(200, 80);
    move(200, 90);
    end(200, 100);
    m_view->lock();
    frames(5);
    EXPECT_TRUE(m_view->getSlideData()->getRunning());
    // The second drag and its release add 30 points to the held position. Being anywhere else
    // shows that the slide has moved the content while the view was locked.
    EXPECT_NE(pos().y, held.y + 30);
}

TEST_F(ScrollViewTest, DelegateHearsRelativePositions) {
    ScrollLog log;
    m_view->setDelegate(&log);
    // The argument is a fraction of the content's size: 0.25 * 400 = 100 and -0.5 * 500 = -250.
    // The position is set without telling the delegate and without holding it to the bounds, as x
    // = 100 shows.
    m_view->setContentPosition(Point(0.25f, -0.5f));
    EXPECT_EQ(pos(), Point(100, -250));
    EXPECT_TRUE(log.positions.empty());
    // This setter takes points and does notify, with the position divided by the content's size:
    // -100 / 400 = -0.25.
    m_view->changeContentPosition(Point(-100, -250));
    ASSERT_EQ(log.positions.size(), 1u);
    EXPECT_EQ(log.positions[0], Point(-0.25f, -0.5f));
    EXPECT_EQ(log.views[0], m_view.get());
    log.positions.clear();
    begin(200, 100);
    move(200, 130);
    ASSERT_FALSE(log.positions.empty());
    // Dragged up by 30, the content is at -250 + 30 = -220, reported as a fraction of its height
    // of 500.
    EXPECT_FLOAT_EQ(log.positions.back().y, -220.0f / 500);
    end(200, 130);
    // The log is a local of this test and the view lives until TearDown, so the view must let go
    // of it here.
    m_view->setDelegate(nullptr);
}

TEST_F(ScrollViewTest, AlignmentsChooseTheStartingPosition) {
    struct Case {
        Size content;
        wrHorizontalAlignment h;
        wrVerticalAlignment v;
        Point start;
    };
    // Top alignment puts the content's upper edge on the view's: 100 - 500 = -400 for the large
    // content, 100 - 50 = 50 for the small one. Right alignment does the same with the widths, 200
    // - 400 = -200 and 200 - 100 = 100. Values outside the enumerations start the large content at
    // 0.
    const Case cases[] = {
        {{400, 500}, wrHorizontalAlignmentLeft, wrVerticalAlignmentTop, {0, -400}},
        {{400, 500}, wrHorizontalAlignmentRight, wrVerticalAlignmentBottom, {-200, 0}},
        {{400, 500}, wrHorizontalAlignmentCenter, wrVerticalAlignmentCenter, {-100, -200}},
        {{100, 50}, wrHorizontalAlignmentLeft, wrVerticalAlignmentTop, {0, 50}},
        {{100, 50}, wrHorizontalAlignmentRight, wrVerticalAlignmentBottom, {100, 0}},
        {{100, 50}, wrHorizontalAlignmentCenter, wrVerticalAlignmentCenter, {50, 25}},
        {{400, 500}, static_cast<wrHorizontalAlignment>(7), static_cast<wrVerticalAlignment>(7), {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.content.width << " " << c.h << " " << c.v);
        m_content->setContentSize(c.content);
        m_view->setHorizontalAlignment(c.h);
        m_view->setVerticalAlignment(c.v);
        m_view->reset();
        EXPECT_EQ(pos(), c.start);
    }
    // Scaled content counts with its drawn size.
    m_view->setHorizontalAlignment(wrHorizontalAlignmentCenter);
    m_view->setVerticalAlignment(wrVerticalAlignmentCenter);
    m_content->setContentSize(Size(100, 50));
    m_content->setScale(4);
    m_view->reset();
    // Drawn at 400 x 200, the content is centred at (200 - 400) / 2 = -100 and (100 - 200) / 2 =
    // -50.
    EXPECT_EQ(pos(), Point(-100, -50));
}

// With small content the lower bound depends on the alignment. An unknown value leaves it at the
// 200 - 100 = 100 of the right alignment, and the upper bound still follows as 100 plus the
// content's width.
TEST_F(ScrollViewTest, OtherAlignmentValuesKeepThePreviousLowerBound) {
    m_content->setContentSize(Size(100, 50));
    m_view->setHorizontalAlignment(wrHorizontalAlignmentRight);
    EXPECT_EQ(m_view->getLowerBound().x, 100);
    m_view->setHorizontalAlignment(static_cast<wrHorizontalAlignment>(9));
    EXPECT_EQ(m_view->getLowerBound().x, 100);
    EXPECT_EQ(m_view->getUpperBound().x, 200);
    EXPECT_EQ(pos().x, 100);
}

// Created without content, a view takes the size of the running scene and sits in its middle;
// before there is a running scene it uses the director's visible area.
TEST(ScrollViewSize, TakesTheRunningSceneOrTheVisibleArea) {
    testsupport::TestDirector td(480, 320);
    Retained<wrScrollView> early = wrScrollView::create(nullptr);
    EXPECT_EQ(early->getContentSize(), Director::getInstance()->getVisibleSize());
    EXPECT_EQ(early->getPosition(), Point(240, 160));
    EXPECT_EQ(early->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_FALSE(early->isIgnoreAnchorPointForPosition());

    Retained<Scene> scene = Scene::create();
    scene->setContentSize(Size(300, 200));
    Director::getInstance()->runWithScene(scene);
    td.step();
    Retained<wrScrollView> view = wrScrollView::create(nullptr);
    EXPECT_EQ(view->getContentSize(), Size(300, 200));
    EXPECT_EQ(view->getPosition(), Point(150, 100));
    EXPECT_EQ(view->getContentNode(), nullptr);
    // Off stage no frames run; on stage they do.
    scene->addChild(view);
    EXPECT_TRUE(view->isRunning());
    view->removeFromParent();
    Director::getInstance()->reset();
}

// The content is locked while it moves, with every lockable widget inside, and widgets that
// clipping takes out of view are locked as long as they stay there.
TEST_F(ScrollViewTest, WidgetsScrolledOutOfViewAreLockedWhileClipping) {
    // With the content at (-100, -200) this pad lies at (280, 280) in a view of 200 x 100, well
    // out of sight, while the fixture's pad is in the middle.
    TestPad* far = TestPad::create(380, 480, 20, 20);  // content-local: far top right, out of view
    m_content->addChild(far);
    frames(1);
    EXPECT_EQ(far->lockCount, 0);  // no clipping, no lock
    m_view->setClipContent(true);
    frames(1);
    EXPECT_EQ(far->lockCount, 1);
    EXPECT_EQ(m_pad->lockCount, 0);
    frames(3);
    EXPECT_EQ(far->lockCount, 1);  // stays locked once, frame after frame
    // Bring it into view: the content at (-200, -400) puts it at (180, 80)-(200, 100).
    m_view->changeContentPosition(Point(-200, -400));
    frames(1);
    EXPECT_EQ(far->lockCount, 0);
    // The move takes the fixture's pad out of view in turn: its centre is now at (200 - 200, 250 -
    // 400) = (0, -150).
    EXPECT_EQ(m_pad->lockCount, 1);
    // Switching clipping off lets go of them.
    m_view->setClipContent(false);
    // The lock is gone at once, before another frame is drawn.
    EXPECT_EQ(m_pad->lockCount, 0);
    frames(1);
    EXPECT_EQ(m_pad->lockCount, 0);
}

// Checks which nodes count as out of view. Centres are compared in the clip node's space, so the
// holder's offset of 50 and scale of 2 have to be applied, and a centre exactly on the edge still
// counts as inside.
TEST(ScissoredNodeWithLock, CollectsLockableNodesWhoseCentreIsOutside) {
    testsupport::TestDirector td;
    Retained<wrScissoredNodeWithLock> clip = wrScissoredNodeWithLock::create();
    clip->setContentSize(Size(100, 100));
    Node* holder = Node::create();
    holder->setPosition(Point(50, 0));
    holder->setScale(2);
    clip->addChild(holder);
    TestPad* edge = TestPad::create(-10, -10, 20, 20);   // centre at (50, 0): on the edge
    TestPad* outside = TestPad::create(30, 10, 10, 10);  // centre at (50 + 2 * 35, 30)
    TestPad* inside = TestPad::create(0, 10, 10, 10);
    TestPad* below = TestPad::create(0, 0, 4, 4);    // inside the outside pad, at (114, 24): still walked
    TestPad* rim = TestPad::create(90, 90, 20, 20);  // centre at (100, 100): on the corner
    holder->addChild(edge);
    holder->addChild(outside);
    holder->addChild(inside);
    clip->addChild(rim);
    outside->addChild(below);
    Array* locked = clip->getLockedNodes();
    // The outside pad comes before its own child, as the walk takes a parent first and goes on
    // below it even when it has been collected.
    ASSERT_EQ(locked->count(), 2u);
    EXPECT_EQ(locked->objectAtIndex(0), outside);
    EXPECT_EQ(locked->objectAtIndex(1), below);
}

namespace {

// Records the timer's ticks and restarts it once when asked.
class TimerLog : public wrScrollTimerDelegate {
public:
    void tick(float delta, wrScrollTimer* timer) override {
        ticks.push_back(delta);
        // The count includes the tick just stored, so restartAt = 1 restarts the timer within its
        // first tick; -1 matches no tick.
        if (restartAt == static_cast<int>(ticks.size())) {
            timer->reset();
            timer->setDuration(0.1f);
        }
    }
    void timerFinished(wrScrollTimer*) override { ++finished; }
    std::vector<float> ticks;
    int finished = 0;
    int restartAt = -1;
};

}  // namespace

// Each tick carries the growth in eased time since the previous one, not the frame's length. With
// a rate of 2 and a span of 1 s, the updates at 0.25, 0.75 and 1 give 0.5, 0.366 and 0.134, which
// add up to the whole span.
TEST(ScrollTimer, ReportsEasedTimeAndFinishesOnce) {
    TimerLog log;
    Retained<wrScrollTimer> timer = wrScrollTimer::create(&log, 2.0f);
    EXPECT_TRUE(timer->isRunning());
    // A new timer already runs but has no span yet, so the duration has to be set before the first
    // update, which would otherwise finish it.
    EXPECT_EQ(timer->getDuration(), 0);
    timer->setDuration(1.0f);
    timer->update(0.25f);
    EXPECT_NEAR(log.ticks.back(), 0.5f, 1e-6);  // sqrt(0.25)
    timer->update(0.5f);
    EXPECT_NEAR(log.ticks.back(), std::sqrt(0.75f) - 0.5f, 1e-6);
    timer->update(1.0f);  // past the end: clamped
    EXPECT_NEAR(log.ticks.back(), 1 - std::sqrt(0.75f), 1e-6);
    EXPECT_FLOAT_EQ(timer->getElapsed(), 1.0f);
    EXPECT_FLOAT_EQ(timer->getLastValue(), 1.0f);
    EXPECT_FALSE(timer->isRunning());
    EXPECT_EQ(log.finished, 1);
    // A finished timer ignores further updates: neither a tick nor a second finish is reported.
    timer->update(1.0f);
    EXPECT_EQ(log.ticks.size(), 3u);
    EXPECT_EQ(log.finished, 1);

    // A span of 0 ticks 0 once and finishes.
    timer->reset();
    timer->update(0.1f);
    EXPECT_EQ(log.ticks.back(), 0);
    EXPECT_EQ(log.finished, 2);
}

// The first update overshoots the 0.2 s span, and its tick restarts the timer with 0.1 s. The
// timer must look at its state again after the tick, or it would report the end of a span that has
// just begun.
TEST(ScrollTimer, RestartDuringTheLastTickIsNotFinished) {
    TimerLog log;
    log.restartAt = 1;
    Retained<wrScrollTimer> timer = wrScrollTimer::create(&log, 1.0f);
    timer->setDuration(0.2f);
    timer->update(0.5f);
    EXPECT_EQ(log.finished, 0);
    EXPECT_TRUE(timer->isRunning());
    EXPECT_FLOAT_EQ(timer->getDuration(), 0.1f);
    timer->update(0.05f);
    EXPECT_NEAR(log.ticks.back(), 0.05f, 1e-6);  // rate 1: linear
    timer->update(0.05f);
    EXPECT_EQ(log.finished, 1);
    int data = 0;
    timer->setUserData(&data);
    EXPECT_EQ(timer->getUserData(), &data);
    EXPECT_EQ(timer->getTarget(), &log);
    EXPECT_EQ(timer->getRate(), 1.0f);
}

namespace {

class Clicks : public Object {
public:
    void onClick(wrButton*) { ++count; }
    int count = 0;
};

}  // namespace

// The kit's own button inside the content: a short drag still clicks it, a drag of 20 pixels
// cancels the press through the lock.
TEST_F(ScrollViewTest, ButtonInsideClicksOnlyWithoutADrag) {
    Clicks clicks;
    wrButtonDef* def = wrButtonDef::create();
    def->setContentSize(Size(60, 60));
    def->setPosition(Point(170, 220));
    def->setTarget(&clicks);
    def->setSelector(wrbutton_selector(Clicks::onClick));
    wrButton* button = wrButton::create(def);
    ASSERT_NE(button, nullptr);
    m_content->addChild(button);
    for (const float distance : {19.0f, 20.0f}) {
        SCOPED_TRACE(distance);
        const int before = clicks.count;
        m_view->changeContentPosition(Point(-100, -200));
        begin(200, 100);
        move(200 + distance, 100);
        end(200 + distance, 100);
        // The button stays under the finger in both rounds as far as the test is concerned; what
        // differs is the lock that a 20-pixel drag puts on the content, which ends the press
        // before the release.
        EXPECT_EQ(clicks.count - before, distance < 20 ? 1 : 0);
        frames(60);
        EXPECT_FALSE(button->getLocked());
    }
}

// Content swapped while a drag holds it locked: the old content is let go of unlocked, the new one
// is locked in its place until the content comes to rest.
TEST_F(ScrollViewTest, ContentReplacedWhileLockedHandsTheLockOver) {
    Retained<Node> other = Node::create();
    other->setContentSize(Size(400, 500));
    TestPad* otherPad = TestPad::create(180, 230, 40, 40);
    other->addChild(otherPad);
    // The finger lands at (200, 210) in the content, below the pad, which starts at 230. The pad
    // is locked all the same, since a drag locks the widgets of the whole content.
    begin(200, 60);
    move(200, 90);
    ASSERT_TRUE(m_view->isContentLocked());
    ASSERT_EQ(m_pad->lockCount, 1);
    m_view->setContentNode(other);
    EXPECT_EQ(m_pad->lockCount, 0);
    EXPECT_EQ(otherPad->lockCount, 1);
    // The touch began on the old content, yet its release must still lead to the new content being
    // unlocked once it rests.
    end(200, 90);
    frames(60);
    EXPECT_FALSE(m_view->isContentLocked());
    EXPECT_EQ(otherPad->lockCount, 0);
    EXPECT_EQ(m_pad->lockCount, 0);
    // Taken away for good while locked, it is not left locked either.
    begin(200, 60);
    move(200, 90);
    ASSERT_EQ(otherPad->lockCount, 1);
    m_view->setContentNode(nullptr);
    EXPECT_EQ(otherPad->lockCount, 0);
    end(200, 90);
    frames(60);
    EXPECT_EQ(otherPad->lockCount, 0);
}

// Widgets that clipping locked are let go of when their content leaves the view, even when the
// view is not drawn again, and when the clipping node itself goes away.
TEST_F(ScrollViewTest, ClippingLocksEndWithTheContentOrTheView) {
    TestPad* far = TestPad::create(380, 480, 20, 20);  // out of view
    m_content->addChild(far);
    m_view->setClipContent(true);
    frames(1);
    ASSERT_EQ(far->lockCount, 1);
    m_view->removeFromParent();  // no longer drawn
    Retained<Node> other = Node::create();
    other->setContentSize(Size(400, 500));
    // With the new content centred at (-100, -200), the middle of this pad is at (-90, -190) in
    // the view.
    TestPad* otherFar = TestPad::create(0, 0, 20, 20);  // out of view at the centred start
    other->addChild(otherFar);
    m_view->setContentNode(other);
    EXPECT_EQ(far->lockCount, 0);
    // Locked by the swap itself, as no frame has run since the view left the scene.
    EXPECT_EQ(otherFar->lockCount, 1);

    // The view goes away while the content lives on.
    m_scene->addChild(m_view);
    frames(1);
    // Back on stage, a drawn frame finds the pad already locked and must not add a second lock.
    EXPECT_EQ(otherFar->lockCount, 1);
    m_view->removeFromParent();
    m_view.reset();
    // Drops references the pool may still hold, so that the view is destroyed before the checks
    // and not at some later drain.
    AutoreleasePool::current()->drain();
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_EQ(otherFar->lockCount, 0);
}

// A view that goes away in the middle of a drag leaves no widget of its content locked.
TEST_F(ScrollViewTest, ViewDestroyedWhileDraggingUnlocksItsContent) {
    begin(200, 60);
    move(200, 90);
    ASSERT_EQ(m_pad->lockCount, 1);
    m_view->removeFromParent();
    m_view.reset();
    AutoreleasePool::current()->drain();
    EXPECT_EQ(m_pad->lockCount, 0);
    // The finger lifts after the view is gone; the release must not be delivered to it any more.
    end(200, 90);
}
