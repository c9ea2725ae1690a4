/*
 * Checks the scene graph node: its coordinate maths, the order of its children, its way on and off
 * the stage, and how opacity and colour pass down. The geometry and ordering tests work on loose
 * nodes without running a scene, while the stage tests run a scene through the test director and
 * step it. Recorder nodes write stage steps, draws and ticks into one journal, so the order across
 * a whole tree can be compared in one go. The journal is cleared between phases, because adding
 * and removing nodes also writes to it.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Scene.h"
#include "tests/support/StageLogger.h"
#include "tests/support/TestDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Allows a small error, since rotation and skew go through floating-point trigonometry. The labels
// tell which axis failed.
void expectNear(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "y";
}

// Logs its stage steps and draws into a shared journal.
class Recorder : public testsupport::StageLogger<Node> {
public:
    // The pool owns the new node until a parent or a Retained takes a reference of its own.
    static Recorder* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = new Recorder(name, log);
        node->autorelease();
        return node;
    }
    void draw() override { log("draw"); }
    void tick(float) { log("tick"); }

private:
    Recorder(std::string name, std::vector<std::string>* log) : StageLogger(std::move(name), log) {}
};

// Returns the children's tags as text in their current order. A node that has not yet had a child
// has no array at all, hence the null check before the loop.
std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> out;
    if (!parent->getChildren()) return out;
    for (Object* o : *parent->getChildren()) out.push_back(std::to_string(static_cast<Node*>(o)->getTag()));
    return out;
}

class NodeTest : public ::testing::Test {
protected:
    std::vector<std::string> log; // outlives the scenes, whose teardown still logs
    testsupport::TestDirector td;
    // Declared last and so drained first: loose nodes made by a test go before the director and
    // the journal do.
    AutoreleasePoolScope pool;
};

} // namespace

TEST_F(NodeTest, AnchorScaleAndClockwiseRotationMapLocalToParent) {
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Point(0.5f, 0.5f));
    n->setPosition(100, 50);
    // The anchor is half of 40 by 20, so local (20, 10) is the point that lands on the position.
    expectNear(n->convertToWorldSpace(Point(20, 10)), Point(100, 50)); // the anchor sits on the position
    n->setScale(2);
    n->setRotation(90); // clockwise: local +x points down
    // Measured from the anchor, (40, 10) is (20, 0). Scaled by 2 it is (40, 0), turned clockwise
    // it is (0, -40), and added to (100, 50) it gives (100, 10).
    expectNear(n->convertToWorldSpace(Point(40, 10)), Point(100, 10));
    expectNear(n->convertToWorldSpace(Point(20, 20)), Point(120, 50)); // local up points right
    // The box is that of the turned node in its parent's space: 40 by 20 doubles to 80 by 40, and
    // the quarter turn swaps the sides to 40 by 80 around the centre (100, 50).
    const Rect box = n->boundingBox();
    EXPECT_NEAR(box.origin.x, 80, 1e-3f);
    EXPECT_NEAR(box.origin.y, 10, 1e-3f);
    EXPECT_NEAR(box.size.width, 40, 1e-3f);
    EXPECT_NEAR(box.size.height, 80, 1e-3f);
    // The inverse: a hit test in node space.
    expectNear(n->convertToNodeSpace(Point(100, 10)), Point(40, 10));
    // The AR variants measure from the anchor and not from the lower left corner, so the node's
    // position maps to (0, 0).
    expectNear(n->convertToNodeSpaceAR(Point(100, 50)), Point(0, 0));
    expectNear(n->convertToWorldSpaceAR(Point(0, 0)), Point(100, 50));
}

TEST_F(NodeTest, IgnoringTheAnchorPlacesTheOriginButStillRotatesAroundTheAnchor) {
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Point(0.5f, 0.5f));
    n->ignoreAnchorPointForPosition(true);
    n->setPosition(100, 50);
    // With the anchor ignored for placing, the local origin sits on the position, not the centre.
    expectNear(n->convertToWorldSpace(Point(0, 0)), Point(100, 50));
    n->setRotation(180);
    expectNear(n->convertToWorldSpace(Point(20, 10)), Point(120, 60)); // the centre stays
    // The centre is at (120, 60), and the origin lay 20 left and 10 below it. After half a turn it
    // lies 20 right and 10 above, at (140, 70).
    expectNear(n->convertToWorldSpace(Point(0, 0)), Point(140, 70));
}

TEST_F(NodeTest, WorldTransformGoesThroughEveryAncestor) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->setPosition(10, 10);
    root->setScale(0.5f);
    mid->setPosition(100, 0);
    mid->setRotation(-90); // counter-clockwise
    leaf->setPosition(20, 0);
    leaf->setScaleX(2);
    leaf->setScaleY(3);
    root->addChild(mid);
    mid->addChild(leaf);
    // leaf (1, 1) -> (2, 3) -> mid (22, 3) -> rotated ccw (-3, 22) -> (97, 22) -> root (48.5, 11) + 10.
    expectNear(leaf->convertToWorldSpace(Point(1, 1)), Point(58.5f, 21));
    // Undoes the chain from the outside in: (48.5, 11) after root's offset, (97, 22) after its
    // scale, (-3, 22) after mid's offset, (22, 3) turned back, (2, 3) after leaf's offset, and (1,
    // 1) after its scale.
    expectNear(leaf->convertToNodeSpace(Point(58.5f, 21)), Point(1, 1));
}

TEST_F(NodeTest, SkewShearsAlongTheAxes) {
    Node* n = Node::create();
    n->setContentSize(Size(10, 10));
    n->setSkewX(45);
    // The tangent of 45 degrees is 1, so a point moves right by as much as it lies above the
    // origin: (0, 10) goes to (10, 10).
    expectNear(n->convertToWorldSpace(Point(0, 10)), Point(10, 10));
    // Cleared first, so that the second check sees the vertical shear alone.
    n->setSkewX(0);
    n->setSkewY(45);
    expectNear(n->convertToWorldSpace(Point(10, 0)), Point(10, 10));
}

TEST_F(NodeTest, ChildrenAreSortedByZOrderAndStableByArrival) {
    Node* parent = Node::create();
    EXPECT_EQ(parent->getChildren(), nullptr);
    // Tags are the loop index, so tag 3 has the lowest z of -1, tags 1 and 4 share 0, and tags 0
    // and 2 share 1. Equal values keep their order of arrival.
    const int zs[] = {1, 0, 1, -1, 0};
    for (int i = 0; i < 5; ++i) parent->addChild(Node::create(), zs[i], i);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"3", "1", "4", "0", "2"}));
    // Reordering moves a child behind its new equals.
    parent->reorderChild(parent->getChildByTag(1), 1);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"3", "4", "0", "2", "1"}));
    // Setting z on the child also re-sorts the parent: tag 2 goes behind tag 3, which already has
    // -1.
    parent->getChildByTag(2)->setZOrder(-1);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"3", "2", "4", "0", "1"}));
    EXPECT_EQ(parent->getChildByTag(2)->getZOrder(), -1);
    EXPECT_EQ(parent->getChildByTag(42), nullptr);

    parent->removeChildByTag(4);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"3", "2", "0", "1"}));
    parent->removeAllChildren();
    ASSERT_NE(parent->getChildren(), nullptr); // stays once made
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AChildWithAParentIsNotAddedTwice) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    // Refused without a change on either side: the child stays with a, and b does not even get a
    // children array.
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildren(), nullptr);
    a->addChild(child);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    child->removeFromParent();
    EXPECT_EQ(child->getParent(), nullptr);
    // Works now because the child was detached first. The pool's reference kept it alive while it
    // had no parent.
    b->addChild(child, 3, 7);
    EXPECT_EQ(b->getChildByTag(7), child);
    EXPECT_EQ(child->getZOrder(), 3);
}

TEST_F(NodeTest, VisitDrawsNegativeChildrenFirstAndSkipsInvisibleSubtrees) {
    Recorder* root = Recorder::create("root", &log);
    Recorder* back = Recorder::create("back", &log);
    Recorder* front = Recorder::create("front", &log);
    Recorder* hidden = Recorder::create("hidden", &log);
    hidden->addChild(Recorder::create("under-hidden", &log));
    hidden->setVisible(false);
    // Added in a different order from the one in which they are drawn, so the result depends on z
    // and not on arrival.
    root->addChild(front, 1);
    root->addChild(hidden, 0);
    root->addChild(back, -1);
    root->setPosition(5, 6);
    front->setPosition(1, 1);
    root->visit(AffineTransform::identity());
    // Children below zero come before the node itself and the others after it. "hidden" is skipped
    // together with its child, although that child is itself visible.
    EXPECT_EQ(log, (std::vector<std::string>{"draw back", "draw root", "draw front"}));
    // Offsets add up on the way down: (5, 6) from root and (1, 1) from front give (6, 7).
    expectNear(front->getDrawTransform().apply(Point(0, 0)), Point(6, 7));
}

TEST_F(NodeTest, StageStepsRunParentFirstAndAChildAddedToARunningNodeEntersAtOnce) {
    Scene* scene = Scene::create();
    Recorder* a = Recorder::create("a", &log);
    Recorder* a1 = Recorder::create("a1", &log);
    Recorder* b = Recorder::create("b", &log);
    a->addChild(a1);
    scene->addChild(a);
    scene->addChild(b);
    td.director()->runWithScene(scene);
    EXPECT_TRUE(log.empty()); // deferred to the next frame
    td.step();
    // The whole tree enters before the first "finish", so a node can rely on the others having
    // entered when it gets that call. Drawing follows in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter a1", "enter b", "finish a", "finish a1", "finish b",
                                             "draw a", "draw a1", "draw b"}));
    EXPECT_TRUE(a1->isRunning());

    log.clear();
    Recorder* late = Recorder::create("late", &log);
    b->addChild(late);
    EXPECT_TRUE(late->isRunning());
    // b has been through both steps already, so the new child gets its two at once instead of
    // waiting for a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"enter late", "finish late"}));

    log.clear();
    Retained<Node> keep(a); // the frame drained the pool: the scene held the last reference
    a->removeFromParent();
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(a1->isRunning());
    // "start" is the beginning of the way out here. It reaches the whole subtree before the first
    // "exit", mirroring the way in.
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "start a1", "exit a", "exit a1"}));
}

namespace {
// Builds its contents when it enters, as screens do.
class BuildingScene : public Scene {
public:
    static BuildingScene* create(std::vector<std::string>* log) {
        auto* s = new BuildingScene();
        s->init();
        s->m_log = log;
        s->autorelease();
        return s;
    }
    // The base call comes first, so the scene has already entered when the child is added, and the
    // child's "enter" has to come from addChild().
    void onEnter() override {
        Scene::onEnter();
        addChild(Recorder::create("built", m_log));
    }

private:
    std::vector<std::string>* m_log = nullptr;
};
} // namespace

TEST_F(NodeTest, AChildAddedWhileTheParentEntersHearsTheTransitionFinishOnce) {
    td.director()->runWithScene(BuildingScene::create(&log));
    td.step();
    // A single "finish built" is the point: the child must get that step from either being added
    // or the scene's own pass, not from both.
    EXPECT_EQ(log, (std::vector<std::string>{"enter built", "finish built", "draw built"}));
}

TEST_F(NodeTest, RemovingWithCleanupStopsCallbacksWithoutCleanupOnlyPausesThem) {
    Scene* scene = Scene::create();
    td.director()->runWithScene(scene);
    td.step();
    Recorder* kept = Recorder::create("kept", &log);
    Recorder* dropped = Recorder::create("dropped", &log);
    scene->addChild(kept);
    scene->addChild(dropped);
    kept->schedule(schedule_selector(Recorder::tick));
    dropped->schedule(schedule_selector(Recorder::tick));
    // Removal drops the scene's references, and stepping drains the pool. Without these two
    // holders the nodes would be destroyed before they could be added again.
    Retained<Node> holdKept(kept), holdDropped(dropped);
    log.clear();
    scene->removeChild(kept, false);
    scene->removeChild(dropped, true);
    // Throws away the entries of leaving the stage, so that the next check sees callbacks alone.
    log.clear();
    td.step();
    EXPECT_EQ(log, (std::vector<std::string>{}));
    log.clear();
    scene->addChild(kept); // re-entering resumes what was only paused
    scene->addChild(dropped);
    log.clear();
    td.step();
    // Both are drawn again, but just "kept" ticks: removal with cleanup unscheduled the callback
    // of "dropped", and entering again does not bring it back.
    EXPECT_EQ(log, (std::vector<std::string>{"tick kept", "draw kept", "draw dropped"}));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenSwitchedOn) {
    NodeRGBA* parent = NodeRGBA::create();
    NodeRGBA* child = NodeRGBA::create();
    NodeRGBA* grandchild = NodeRGBA::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255); // cascading is off by default

    parent->setCascadeOpacityEnabled(true);
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // Passes through child, whose own opacity is still 255 and so leaves the 128 unchanged.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    // child shows 128 * 128 / 255, which is 64, and hands that down to a grandchild with full
    // opacity. getOpacity() keeps returning child's own 128.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B{255, 0, 128});
    child->setColor(Color3B{128, 255, 255});
    // Computed per channel: 255 * 128 / 255 is 128, 0 * 255 / 255 is 0, and 128 * 255 / 255 is
    // 128.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 128}));
    EXPECT_EQ(grandchild->getDisplayedColor(), (Color3B{255, 255, 255})); // child does not cascade colour

    NodeRGBA* late = NodeRGBA::create();
    parent->addChild(late);
    // A child added later takes on the parent's values at once, with no need to set them again.
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    EXPECT_EQ(late->getDisplayedColor(), (Color3B{255, 0, 128}));

    parent->setCascadeOpacityEnabled(false);
    // The node's own opacity was kept apart from the displayed one, so switching the cascade off
    // brings the full 255 back.
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, UserObjectIsRetainedAndReleasedWithTheNode) {
    const long before = Object::liveObjectCount();
    // Made without autorelease, so that the release() below drops the last reference at a known
    // point.
    auto* n = new Node();
    {
        AutoreleasePoolScope inner;
        n->setUserObject(Node::create());
    }
    ASSERT_NE(n->getUserObject(), nullptr);
    // The inner pool has dropped the reference from create(), so the one left belongs to the node.
    EXPECT_EQ(n->getUserObject()->retainCount(), 1u);
    n->release();
    EXPECT_EQ(Object::liveObjectCount(), before);
}
