/*
 * Checks how running actions are kept per node: their order, tags and pauses, and what happens
 * when a callback stops actions or destroys nodes in the middle of an update. A test starts
 * actions with runAction and then advances time by hand. The first step an interval action
 * receives only applies its start, which is why many tests begin with a step of zero. Hook puts
 * arbitrary code inside an update, MortalNode tells when a node really dies, and live object
 * counts show whether anything leaked.
 */
#include "ActionTestSupport.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Scene.h"

#include <functional>

using namespace engine;
using actiontest::ActionFixture;
using actiontest::Recorder;

namespace {

using Strings = std::vector<std::string>;

// Counts its destruction, to see exactly when a node goes.
class MortalNode : public Node {
public:
    static MortalNode* create(int* deaths) {
        auto* n = new MortalNode(deaths);
        n->init();
        n->autorelease();
        return n;
    }
    // The counter belongs to the test and is reached by pointer, so it must outlive the node.
    ~MortalNode() override { ++*m_deaths; }

private:
    explicit MortalNode(int* deaths) : m_deaths(deaths) {}
    int* m_deaths;
};

// Runs a piece of code from an action, with the node it runs on.
class Hook : public Object {
public:
    static Hook* create(std::function<void(Node*)> body) {
        auto* h = new Hook();
        h->m_body = std::move(body);
        h->autorelease();
        return h;
    }
    void run(Node* node) { m_body(node); }
    // The hook itself is the target of the call. One test drains the pool before the callback
    // fires, so it relies on the action to keep its hook alive.
    CallFuncN* action() { return CallFuncN::create(this, callfuncN_selector(Hook::run)); }

private:
    std::function<void(Node*)> m_body;
};

} // namespace

TEST_F(ActionFixture, StopAllActionsOfANodeLeavesOthersRunning) {
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(MoveBy::create(1, Point(10, 0)));
    a->runAction(RotateBy::create(1, 90));
    b->runAction(MoveBy::create(1, Point(10, 0)));
    EXPECT_EQ(a->numberOfRunningActions(), 2u);
    step(0);
    step(0.5f);
    // Both actions are half done here, at x 5 and 45 degrees. The next half second would finish
    // them, so any action left running would show in the values below.
    a->stopAllActions();
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    step(0.5f);
    EXPECT_FLOAT_EQ(a->getPositionX(), 5.0f);
    EXPECT_FLOAT_EQ(a->getRotation(), 45.0f);
    EXPECT_EQ(b->getPositionX(), 10.0f);
}

TEST_F(ActionFixture, TagsFindAndRemoveTheFirstMatch) {
    Node* node = addNode();
    Action* one = node->runAction(MoveBy::create(1, Point(1, 0)));
    Action* two = node->runAction(MoveBy::create(1, Point(0, 1)));
    Action* three = node->runAction(RotateBy::create(1, 10));
    one->setTag(7);
    two->setTag(7);
    three->setTag(8);
    EXPECT_EQ(node->getActionByTag(7), one);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    // Two actions carry tag 7, and one call removes just the earlier one, leaving the second to be
    // found under the same tag.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), two);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    node->stopAction(three);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    node->stopAction(three); // not there any more: nothing happens
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionFixture, ActionsOfATargetRunInTheOrderAdded) {
    Node* node = addNode();
    Recorder* rec = Recorder::create();
    // The callbacks are added against the order of their names, so the log can only match if the
    // order of adding decides.
    node->runAction(CallFunc::create(rec, callfunc_selector(Recorder::second)));
    node->runAction(CallFunc::create(rec, callfunc_selector(Recorder::first)));
    step(0.1f);
    EXPECT_EQ(rec->log, Strings({"second", "first"}));
}

TEST_F(ActionFixture, PausedTargetDoesNotAdvance) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1, Point(100, 0)));
    step(0);
    step(0.25f);
    node->pauseSchedulerAndActions();
    // These steps last 2.5 s, far more than the 0.75 s the move still needs, so x stays at 25 only
    // if no time reaches it.
    steps(10, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);
    // A pause survives stopping the actions: a new action waits too.
    node->stopAllActions();
    node->runAction(MoveBy::create(1, Point(0, 100)));
    // Without the pause the first of these steps would be the start and the other three would
    // carry y to 75.
    steps(4, 0.25f);
    EXPECT_EQ(node->getPositionY(), 0.0f);
    EXPECT_TRUE(manager()->isTargetPaused(node));
    node->resumeSchedulerAndActions();
    // The new move has not had a single step yet, so its start step comes only now, and the half
    // second after it gives y 50.
    step(0);
    step(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 50.0f);
}

TEST_F(ActionFixture, NodeOffStageWaitsUntilItEnters) {
    // The node has no parent at first and loses it again later, so the test needs a reference of
    // its own.
    Retained<Node> node(Node::create());
    node->runAction(MoveBy::create(1, Point(100, 0)));
    steps(4, 0.25f);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    m_root->addChild(node); // enters: resumes
    step(0);
    step(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    node->removeFromParentAndCleanup(false); // exits: paused, actions kept
    steps(4, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionFixture, CallbackRemovingItsOwnNode) {
    int deaths = 0;
    MortalNode* node = MortalNode::create(&deaths);
    m_root->addChild(node);
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), MoveBy::create(1, Point(5, 0)), nullptr));
    // A second action on the same node, queued behind the sequence, so the manager still has an
    // entry for this node when RemoveSelf fires.
    node->runAction(MoveBy::create(1, Point(0, 5)));
    Node* later = addNode(); // stepped after the removed one in the same frame
    later->runAction(MoveBy::create(0.2f, Point(1, 0)));
    // The pool would otherwise still hold the node, and its removal from the parent could not
    // destroy it.
    engine::AutoreleasePool::current()->drain(); // the parent holds the only reference now
    step(0);
    EXPECT_EQ(deaths, 0);
    // Crosses the delay of 0.1, so the node is removed in the middle of this step. The later node
    // must still get its full 0.2 s in the same frame, which takes its x to 1.
    step(0.2f);
    EXPECT_EQ(deaths, 1); // gone at the end of its step, not during it
    EXPECT_EQ(m_root->getChildrenCount(), 1u);
    EXPECT_EQ(later->getPositionX(), 1.0f);
    steps(3, 0.2f);
}

TEST_F(ActionFixture, CallbackRemovingTheParentOfItsNode) {
    int deaths = 0;
    MortalNode* parent = MortalNode::create(&deaths);
    m_root->addChild(parent);
    MortalNode* child = MortalNode::create(&deaths);
    parent->addChild(child);
    Node* sibling = MortalNode::create(&deaths);
    parent->addChild(sibling);
    // This action never ends by itself and was added before the child's, so the callback removes a
    // target that was already stepped in the same frame, along with its own.
    sibling->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    child->runAction(Sequence::create(DelayTime::create(0.1f),
                                      Hook::create([](Node* n) {
                                          n->getParent()->removeFromParentAndCleanup(true);
                                          n->setVisible(false); // still valid: held for its step
                                      })->action(),
                                      MoveBy::create(1, Point(1, 0)), nullptr));
    engine::AutoreleasePool::current()->drain();
    step(0);
    step(0.2f);
    // Removing the parent releases the whole subtree: the parent, the child and the sibling.
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(m_root->getChildrenCount(), 0u);
    steps(3, 0.2f); // nothing left to run
}

TEST_F(ActionFixture, CallbackStoppingAllActionsOfItsNodeAndStartingANewOne) {
    Node* node = addNode();
    Recorder* rec = Recorder::create();
    rec->watched = node;
    node->runAction(MoveBy::create(1, Point(0, 100)));
    node->runAction(Sequence::create(DelayTime::create(0.2f), Hook::create([rec](Node* n) {
                                         // Stops the very sequence that is making this call, as
                                         // well as the upward move. The two actions started next
                                         // belong to the same node, so they join a list that is
                                         // being stepped.
                                         n->stopAllActions();
                                         n->runAction(MoveBy::create(0.5f, Point(10, 0)));
                                         n->runAction(CallFunc::create(rec, callfunc_selector(Recorder::first)));
                                     })->action(),
                                     CallFunc::create(rec, callfunc_selector(Recorder::second)), nullptr));
    step(0);
    step(0.25f);
    EXPECT_EQ(rec->log, Strings()); // the actions added in the callback wait for the next update
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    // The upward move got its 0.25 s before the callback stopped it, so y is about 25 and must
    // stay there.
    const float y = node->getPositionY();
    step(0.25f);
    EXPECT_EQ(rec->log, Strings({"first"})); // "second" was stopped with its sequence
    EXPECT_EQ(node->getPositionY(), y);
    // The previous step was only the start of the new move. This one covers half of its 0.5 s,
    // hence x 5.
    step(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.0f);
}

TEST_F(ActionFixture, CallbackActingOnOtherTargets) {
    Node* first = addNode();
    Node* second = addNode();
    Node* third = addNode();
    // first's callback (stepped before second's move) stops second and starts an action on third.
    first->runAction(Hook::create([second, third](Node*) {
        second->stopAllActions();
        // A move of zero length lands on its first step, so y shows exactly when that step comes:
        // not in the frame that started it, but in the next. Third had no actions before, so it
        // also becomes a new target during the update.
        third->runAction(MoveBy::create(0, Point(0, 7)));
    })->action());
    second->runAction(MoveBy::create(1, Point(1, 0)));
    step(0.1f);
    EXPECT_EQ(second->getPositionX(), 0.0f);
    EXPECT_EQ(second->numberOfRunningActions(), 0u);
    EXPECT_EQ(third->getPositionY(), 0.0f);
    step(0.1f);
    EXPECT_EQ(third->getPositionY(), 7.0f);
}

TEST_F(ActionFixture, DestroyedNodeTakesItsActionsAlong) {
    const long before = Object::liveObjectCount();
    Object* key = nullptr; // used only as a key after the node is gone
    {
        // Leaving this scope drains its pool and with it the only reference to the node. A
        // reference held by the manager would keep the node alive for good, since its action never
        // ends.
        AutoreleasePoolScope scope;
        Node* loose = Node::create(); // never added anywhere
        loose->runAction(RepeatForever::create(RotateBy::create(1, 10)));
        loose->pauseSchedulerAndActions();
        key = loose;
        EXPECT_TRUE(manager()->isTargetPaused(key));
    }
    EXPECT_EQ(Object::liveObjectCount(), before);
    EXPECT_FALSE(manager()->isTargetPaused(key)); // nothing kept under the dead node's address
    EXPECT_EQ(manager()->numberOfRunningActionsInTarget(key), 0u);
    steps(3, 0.1f); // the manager holds nothing that points at the dead node
    // A new node (maybe at the same address) starts unpaused and without actions.
    Node* fresh = addNode();
    EXPECT_EQ(fresh->numberOfRunningActions(), 0u);
    EXPECT_FALSE(manager()->isTargetPaused(fresh));
}

TEST(ActionLeaks, SceneTreeWithRunningActionsIsFreedOnTearDown) {
    Director* director = Director::getInstance();
    // Clears whatever earlier tests left in the director and the pool, so that the count taken
    // next is a true baseline.
    director->reset();
    AutoreleasePool::current()->drain();
    const long before = Object::liveObjectCount();
    {
        Scene* scene = Scene::create();
        for (int i = 0; i < 5; ++i) {
            NodeRGBA* node = NodeRGBA::create();
            scene->addChild(node);
            Node* child = Node::create();
            node->addChild(child);
            Recorder* rec = Recorder::create();
            node->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.2f, Point(1, 0)), CallFunc::create(rec, callfunc_selector(Recorder::first)),
                                 CallFuncN::create(rec, callfuncN_selector(Recorder::withNode)), nullptr)));
            // The delay runs out well within the half second played below, so this child leaves
            // the tree while its ten-second move is unfinished. The tear-down thus follows both
            // kinds of ending: actions cut off by a removal and actions still running.
            child->runAction(Sequence::create(DelayTime::create(0.3f), RemoveSelf::create(), nullptr));
            child->runAction(MoveBy::create(10, Point(0, 1)));
        }
        director->runWithScene(scene);
        for (int i = 0; i < 30; ++i) director->mainLoop(1.0f / 60);
        EXPECT_GT(director->getActionManager()->numberOfRunningActionsInTarget(scene->getChildren()->objectAtIndex(0)), 0u);
    }
    director->reset();
    // Objects whose last reference sits in the pool are freed only by this drain, so it has to
    // come before the count.
    AutoreleasePool::current()->drain();
    EXPECT_EQ(Object::liveObjectCount(), before);
}
