/*
 * Exercises the base scene on a 480 by 320 view: its placement, its one-time view setup, the
 * recursive locking of its node tree, and the hit test that goes with it. Small helper nodes count
 * lock and unlock calls, and a helper scene counts setups, so the tests can tell how often each
 * was reached. Scene changes take effect by stepping the director's main loop by hand. The
 * director is shared by all tests, so the fixture resets it before and after each one.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "kit/ui/wrBaseScene.h"
#include "kit/ui/wrLockableProtocol.h"
#include "kit/ui/wrNodeDef.h"
#include "kit/widgets/wrNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wrenlib;

namespace {

// A lockable node that counts its locks like a button (never below zero).
class LockableNode : public engine::Node, public wrLockableProtocol {
public:
    static LockableNode* create() {
        auto* node = new LockableNode();
        node->init();
        node->autorelease();
        return node;
    }
    void lock() override { ++locks; ++calls; }
    void unlock() override {
        if (locks > 0) --locks;
        ++calls;
    }
    // The first number is the current lock depth, the second counts every lock and unlock call.
    // The second therefore shows an unlock that found nothing to undo.
    int locks = 0;
    int calls = 0;
};

// A lockable node that locks its own children too, as a toggle locks its buttons.
class LockingParent : public LockableNode {
public:
    static LockingParent* create() {
        auto* node = new LockingParent();
        node->init();
        node->autorelease();
        return node;
    }
    void lock() override {
        LockableNode::lock();
        // Each child must implement the lockable protocol, since the cast result is used directly.
        // These children are locked here and once more by the scene's own walk.
        for (engine::Object* child : *getChildren()) dynamic_cast<wrLockableProtocol*>(child)->lock();
    }
    void unlock() override {
        LockableNode::unlock();
        for (engine::Object* child : *getChildren()) dynamic_cast<wrLockableProtocol*>(child)->unlock();
    }
};

class CountingScene : public wrBaseScene {
public:
    static CountingScene* create() {
        auto* scene = new CountingScene();
        if (!scene->init()) {
            // Nothing else holds the scene yet, so on failure its creation reference is given back
            // here.
            scene->release();
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    void setupView() override {
        wrBaseScene::setupView();
        ++setups;
        childrenAtSetup = getChildrenCount();
    }
    int setups = 0;
    unsigned childrenAtSetup = 0;
};

class BaseSceneTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        view = engine::GLView::create();
        // The height of 320 is what the hit tests below use to turn GL y into view y.
        view->setFrameSize(480, 320);
        engine::Director::getInstance()->setOpenGLView(view);
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    static void step() { engine::Director::getInstance()->mainLoop(1.0f / 60); }

    // Declared before the view, so the pool is already open when SetUp creates it.
    engine::AutoreleasePoolScope pool;
    engine::Retained<engine::GLView> view;
};

// Takes view coordinates, with the origin at the top left, and not the GL coordinates in which
// nodes are placed.
bool touchAt(engine::Node* node, float viewX, float viewY) {
    engine::Touch* touch = engine::Touch::create();
    touch->setTouchInfo(1, viewX, viewY);
    return isTouchInsideNode(node, touch);
}

} // namespace

TEST_F(BaseSceneTest, SceneCoversTheVisibleArea) {
    // NoBorder takes the larger of 480/480 and 320/480, so the scale is 1. Of the 480 units of
    // height 320 stay visible, and the cut is shared evenly: (480 - 320) / 2 = 80, the expected y
    // origin.
    view->setDesignResolutionSize(480, 480, engine::ResolutionPolicy::NoBorder);  // the canvas is cut at top and bottom
    CountingScene* scene = CountingScene::create();
    ASSERT_NE(scene, nullptr);
    const engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(scene->getPosition(), director->getVisibleOrigin());
    EXPECT_EQ(scene->getContentSize(), director->getVisibleSize());
    EXPECT_EQ(scene->getContentSize(), engine::Size(480, 320));
    EXPECT_EQ(scene->getPosition(), engine::Point(0, 80));
    EXPECT_EQ(scene->getAnchorPoint(), engine::Point(0, 0));
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene->setups, 0);  // not at construction
}

TEST_F(BaseSceneTest, SetupViewRunsOnceOnTheFirstEntry) {
    engine::Director* director = engine::Director::getInstance();
    // The main loop drains the current pool: keep the scenes.
    engine::Retained<CountingScene> scene = CountingScene::create();
    director->runWithScene(scene);
    step();
    EXPECT_EQ(scene->setups, 1);
    engine::Retained<CountingScene> other = CountingScene::create();
    director->pushScene(other);
    step();
    // Popping brings the first scene back and enters it a second time, which must not build its
    // view again.
    director->popScene();
    step();
    EXPECT_EQ(director->getRunningScene(), scene.get());
    EXPECT_EQ(scene->setups, 1);
    EXPECT_EQ(other->setups, 1);
    // Entered by hand after leaving: still once.
    scene->onExit();
    scene->onEnter();
    EXPECT_EQ(scene->setups, 1);
}

TEST_F(BaseSceneTest, LockWalksTheWholeTreeOnce) {
    CountingScene* scene = CountingScene::create();
    LockableNode* top = LockableNode::create();
    engine::Node* plain = engine::Node::create();
    LockableNode* underPlain = LockableNode::create();
    LockableNode* deep = LockableNode::create();
    scene->addChild(top);
    scene->addChild(plain);
    plain->addChild(underPlain);
    // Puts a node that can't be locked between two that can, so the walk has to pass through it to
    // reach the deepest one.
    underPlain->addChild(engine::Node::create());
    underPlain->getChildren()->objectAtIndex(0);
    static_cast<engine::Node*>(underPlain->getChildren()->objectAtIndex(0))->addChild(deep);

    LockableNode* lockedBefore = LockableNode::create();
    // A lock taken before the scene's own one: the depth goes from 1 to 2 and must return to 1,
    // not 0.
    lockedBefore->lock();
    scene->addChild(lockedBefore);

    EXPECT_FALSE(scene->getLocked());
    scene->lock();
    EXPECT_TRUE(scene->getLocked());
    for (LockableNode* node : {top, underPlain, deep}) EXPECT_EQ(node->locks, 1);
    EXPECT_EQ(lockedBefore->locks, 2);
    scene->lock();  // already locked: nothing
    for (LockableNode* node : {top, underPlain, deep}) EXPECT_EQ(node->calls, 1);

    LockableNode* lateComer = LockableNode::create();
    // Unlocking walks the tree as it is then, not a list of the nodes locked earlier. A node added
    // in between gets an unlock without a lock, and so must not let its depth fall below zero.
    scene->addChild(lateComer);
    scene->unlock();
    EXPECT_FALSE(scene->getLocked());
    for (LockableNode* node : {top, underPlain, deep}) EXPECT_EQ(node->locks, 0);
    EXPECT_EQ(lockedBefore->locks, 1);  // its own lock stays
    EXPECT_EQ(lateComer->locks, 0);
    EXPECT_EQ(lateComer->calls, 1);     // reached by the unlock walk only
    scene->unlock();                    // not locked: nothing
    EXPECT_EQ(top->calls, 2);
}

TEST_F(BaseSceneTest, LockReachesNodesInsideLockableParentsTwiceAndUnlockUndoesIt) {
    CountingScene* scene = CountingScene::create();
    LockableNode* table = LockableNode::create();
    LockingParent* toggle = LockingParent::create();
    LockableNode* button = LockableNode::create();
    scene->addChild(table);
    table->addChild(toggle);
    toggle->addChild(button);
    scene->lock();
    EXPECT_EQ(table->locks, 1);
    EXPECT_EQ(toggle->locks, 1);
    // The walk locks the toggle, which locks the button (1), then descends and locks the button
    // itself (2). Unlocking takes the same path, so both locks are undone.
    EXPECT_EQ(button->locks, 2);
    scene->unlock();
    EXPECT_EQ(button->locks, 0);
    EXPECT_EQ(toggle->locks, 0);

    scene->recursivelyLock(nullptr);
    scene->recursivelyLock(engine::Array::create());
    // Two locks and two unlocks make 4 calls; the null and the empty array above must add none.
    EXPECT_EQ(button->calls, 4);
}

TEST_F(BaseSceneTest, TouchHitTestUsesTheContentRectangleWithEdges) {
    engine::Director::getInstance()->runWithScene(CountingScene::create());
    step();
    wrNodeDef* def = wrNodeDef::create();
    def->setPosition({100, 100});
    def->setContentSize({50, 20});
    // Held here because the node is still used after removeFromParent drops the parent's
    // reference.
    engine::Retained<wrNode> node = wrNode::create(def);
    engine::Director::getInstance()->getRunningScene()->addChild(node);
    // View coordinates: origin top left, so GL y = 320 - view y.
    struct Case {
        float x, y;
        bool inside;
    };
    // The node covers x 100 to 150 and GL y 100 to 120, which is view y 320 - 120 = 200 to 320 -
    // 100 = 220. Points on an edge are inside, and half a unit beyond is outside.
    const Case cases[] = {
        {125, 210, true},   // centre
        {100, 220, true},   // lower-left corner
        {150, 200, true},   // upper-right corner: both edges count
        {150.5f, 210, false}, {99.5f, 210, false}, {125, 199.5f, false}, {125, 220.5f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(touchAt(node, c.x, c.y), c.inside) << c.x << "," << c.y;

    // Neither visibility nor the running state counts.
    node->setVisible(false);
    EXPECT_TRUE(touchAt(node, 125, 210));
    node->removeFromParent();
    EXPECT_FALSE(node->isRunning());
}

// Since edges count, a node without size is still hit at exactly one point: position (40, 60) is
// view (40, 320 - 60 = 260). A null node or touch is never a hit.
TEST_F(BaseSceneTest, ZeroSizedNodeIsHitOnlyAtItsOrigin) {
    wrNodeDef* def = wrNodeDef::create();
    def->setPosition({40, 60});
    wrNode* node = wrNode::create(def);
    EXPECT_TRUE(touchAt(node, 40, 260));
    EXPECT_FALSE(touchAt(node, 40.5f, 260));
    EXPECT_FALSE(touchAt(node, 40, 259.5f));
    EXPECT_FALSE(touchAt(nullptr, 40, 260));
    EXPECT_FALSE(isTouchInsideNode(node, nullptr));
}

TEST_F(BaseSceneTest, ScaledAndRotatedNodeIsHitWhereItIsDrawn) {
    // Parent moved, child scaled 2 and rotated 90 degrees clockwise around its anchor at its centre.
    engine::Node* parent = engine::Node::create();
    parent->setPosition(20, 10);
    wrNodeDef* def = wrNodeDef::create();
    def->setContentSize({40, 10});
    def->setAnchorPoint({0.5f, 0.5f});
    def->setPosition({200, 100});
    def->setScale({2, 2});
    def->setRotation(90);
    wrNode* node = wrNode::create(def);
    parent->addChild(node);
    // Drawn: 80 wide becomes 80 tall, 20 tall becomes 20 wide, centred at world (220, 110).
    struct Case {
        float worldX, worldY;
        bool inside;
    };
    // The drawn rectangle runs from x 210 to 230 and y 70 to 150. So (220, 148) is inside and
    // (220, 152) just above it, while (250, 110) would be hit only if rotation were ignored, when
    // x would run from 180 to 260.
    const Case cases[] = {
        {220, 110, true}, {220, 148, true}, {220, 72, true}, {228, 110, true}, {212, 110, true},
        {220, 152, false}, {220, 68, false}, {232, 110, false}, {208, 110, false},
        {250, 110, false},  // inside the unrotated extent, outside the drawn one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(touchAt(node, c.worldX, 320 - c.worldY), c.inside) << c.worldX << "," << c.worldY;
    }
    // Rotation is clockwise: the content's +x end (local (40, 5)) is drawn below the centre.
    const engine::Point end = node->convertToWorldSpace({40, 5});
    // The point lies 20 units right of the local centre (20, 5). Scaling makes that 40 and the
    // clockwise quarter turn points it down, giving (220, 110 - 40 = 70). The tolerance absorbs
    // float rounding in the rotation.
    EXPECT_NEAR(end.x, 220, 1e-3);
    EXPECT_NEAR(end.y, 70, 1e-3);
}
