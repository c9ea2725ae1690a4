/*
 * Checks that nodes leave nothing running and nothing allocated when they go, whether through a
 * director reset, a plain removal, an action or a child's own onEnter. Three of the tests compare
 * the count of live objects before and after. For that to work, the autorelease pool is drained or
 * its scope closed before a count, because a pooled object is still alive.
 */
#include "engine/actions/ActionInstant.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "tests/support/TestDirector.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Remover : public Node {
public:
    // The new node belongs to the autorelease pool, so it lives on past a drain only if something
    // else has retained it.
    static Remover* create() {
        auto* n = new Remover();
        n->autorelease();
        return n;
    }
    // Removes the parent of the node the action runs on.
    void removeParent(Node* node) { node->getParent()->removeFromParent(); }
    void tick(float) { ++ticks; }
    int ticks = 0;
};

// Takes its parent off the stage as soon as it enters.
class ParentRemover : public Node {
public:
    static ParentRemover* create() {
        auto* n = new ParentRemover();
        n->autorelease();
        return n;
    }
    void onEnter() override {
        // The base call comes first, so this node has entered before it pulls its parent away.
        Node::onEnter();
        getParent()->removeFromParent();
    }
};

class TeardownTest : public ::testing::Test {
protected:
    // Members are initialised in order of declaration, so the test director is set up before d is
    // fetched.
    testsupport::TestDirector td;
    Director* d = Director::getInstance();
};

} // namespace

TEST_F(TeardownTest, ATreeWithRunningActionsAndTimersGoesWithoutLeaks) {
    AutoreleasePool::current()->drain();
    const long before = Object::liveObjectCount();
    {
        AutoreleasePoolScope pool;
        Scene* scene = Scene::create();
        // Builds 20 branches with five leaves each, so 100 leaves have an endless rotation and a
        // timer. The branches' 10 s moves are also far from done after the few frames below, which
        // leaves it to the teardown to stop everything.
        for (int i = 0; i < 20; ++i) {
            Node* branch = Node::create();
            scene->addChild(branch, i % 3);
            for (int j = 0; j < 5; ++j) {
                Remover* leaf = Remover::create();
                branch->addChild(leaf);
                leaf->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
                leaf->schedule(schedule_selector(Remover::tick), 0.25f);
            }
            branch->runAction(MoveBy::create(10.0f, Point(100, 0)));
        }
        d->runWithScene(scene);
        td.step(0.1f, 5);
        // A pushed scene with its own actions stays below, paused.
        Scene* top = Scene::create();
        top->runAction(RepeatForever::create(MoveBy::create(1.0f, Point(1, 1))));
        d->pushScene(top);
        td.step(0.1f, 2);
    }
    // Reset comes after the pool has closed, when the director's hold on the two scenes is what
    // keeps them alive.
    d->reset();
    EXPECT_EQ(Object::liveObjectCount(), before);
}

TEST_F(TeardownTest, CleanupStopsActionsOfTheWholeSubtree) {
    AutoreleasePoolScope pool;
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    td.step();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(MoveBy::create(1.0f, Point(10, 0)));
    EXPECT_EQ(child->numberOfRunningActions(), 1u);
    // Holds the parent, and through it the child, so that the child can still be asked after both
    // have left the scene.
    Retained<Node> keep(parent);
    parent->removeFromParent();
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
    // Two steps of 0.5 s cover the move's full second. Had the action survived the removal, the
    // child would stand at x = 10.
    td.step(0.5f, 2);
    EXPECT_EQ(child->getPositionX(), 0);
}

TEST_F(TeardownTest, ActionsMayRemoveTheirNodeOrItsParent) {
    AutoreleasePool::current()->drain();
    const long before = Object::liveObjectCount();
    {
        AutoreleasePoolScope pool;
        Scene* scene = Scene::create();
        d->runWithScene(scene);
        td.step();
        Node* selfRemoving = Node::create();
        scene->addChild(selfRemoving);
        selfRemoving->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), nullptr));

        Node* parent = Node::create();
        Remover* remover = Remover::create();
        Node* child = Node::create();
        parent->addChild(child);
        scene->addChild(parent);
        // The callback takes away the parent of the node the sequence is running on, with the
        // MoveBy still to come. The remover is not part of the tree, so after the drain below it
        // depends on the action to stay alive.
        child->runAction(Sequence::create(DelayTime::create(0.1f),
                                          CallFuncN::create(remover, callfuncN_selector(Remover::removeParent)),
                                          MoveBy::create(1.0f, Point(5, 5)), nullptr));
        AutoreleasePool::current()->drain(); // only the scene holds the nodes
        td.step(0.1f, 4);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
    td.step(0.1f);
    EXPECT_EQ(Object::liveObjectCount(), before + 2); // the running scene and its children array
}

TEST_F(TeardownTest, AChildTakingItsParentOffTheStageWhileEnteringStopsTheRestEntering) {
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    scene->addChild(Node::create()); // the scene's children array stays once made
    scene->removeAllChildren();
    td.step();
    // Taken with the scene running and its children array made, so the final count must match
    // exactly, with no allowance as in the test above.
    const long before = Object::liveObjectCount();
    {
        AutoreleasePoolScope pool;
        Node* parent = Node::create();
        Layer* sibling = Layer::create();
        sibling->setTouchEnabled(true);
        // Added before the sibling, so it enters first. Its onEnter removes the parent while the
        // parent is still bringing its children on stage, and the sibling must then be passed
        // over.
        parent->addChild(ParentRemover::create());
        parent->addChild(sibling);
        // Keeps the layer valid for the checks, whatever the removal releases.
        Retained<Layer> watch(sibling);
        scene->addChild(parent);
        EXPECT_FALSE(parent->isRunning());
        EXPECT_FALSE(sibling->isRunning()); // not left on stage under a parent that is off it
        EXPECT_FALSE(d->getTouchDispatcher()->isRegistered(sibling));
    }
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Object::liveObjectCount(), before);
}
