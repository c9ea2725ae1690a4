// Seeded random changes of a running tree from inside timers, updates and actions: nothing may
// be used after it is gone (the sanitizer build checks) and nothing may be left behind.
#include "engine/actions/ActionInstant.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestDirector.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace engine;

namespace {

// A node whose timer, update and action callbacks all end in mess, which changes the tree it is
// part of. Children made there are armed too, so the disorder feeds itself.
class Chaos : public Node {
public:
    static Chaos* create(std::mt19937* rng, Scene* scene) {
        auto* n = new Chaos();
        n->m_rng = rng;
        n->m_scene = scene;
        n->autorelease();
        return n;
    }
    void tick(float) { mess(); }
    void update(float) override { mess(); }
    void act(Node*) { mess(); }

private:
    int pick(int n) { return static_cast<int>((*m_rng)() % static_cast<unsigned>(n)); }
    // Walks down from the given node by zero to three random steps, stopping early at a node
    // without children, so the result may be the starting node itself.
    Node* randomNode(Node* from) {
        Node* node = from;
        for (int depth = pick(4); depth > 0 && node->getChildrenCount() > 0; --depth) {
            node = static_cast<Node*>(node->getChildren()->objectAtIndex(pick(static_cast<int>(node->getChildrenCount()))));
        }
        return node;
    }
    // One random change per call. Of 16 equally likely picks, four add a child and three (13 to
    // 15) toggle visibility. The branches that remove nodes use no member after the removal, since
    // the node may be on its way out by then.
    void mess() {
        Node* other = randomNode(m_scene);
        switch (pick(16)) {
        case 0: removeFromParent(); break;
        case 1: removeFromParentAndCleanup(false); break;
        case 2: if (getParent()) getParent()->removeFromParent(); break;
        // The walk can end at the scene itself, which must stay in place as the root.
        case 3: if (other != m_scene) other->removeFromParent(); break;
        case 4: if (pick(4) == 0) other->removeAllChildren(); break;
        case 5: case 6: case 7: case 8: {
            Chaos* child = Chaos::create(m_rng, m_scene);
            other->addChild(child, pick(5) - 2);
            child->arm();
            break;
        }
        case 9: if (other->getParent()) other->getParent()->reorderChild(other, pick(5) - 2); break;
        case 10: unscheduleAllSelectors(); break;
        case 11: other->cleanup(); break;
        case 12: stopAllActions(); break;
        default: other->setVisible(!other->isVisible()); break;
        }
    }

public:
    void arm() {
        switch (pick(3)) {
        // The interval is 0, 0.05, 0.10 or 0.15 seconds.
        case 0: schedule(schedule_selector(Chaos::tick), 0.05f * static_cast<float>(pick(4))); break;
        case 1: scheduleUpdateWithPriority(pick(3) - 1); break;
        default:
            // One round lasts 0.15 s: the delay, the call into mess, then the move. The call may
            // therefore remove the node while the rest of its sequence is still to come.
            runAction(RepeatForever::create(Sequence::create(
                DelayTime::create(0.05f), CallFuncN::create(this, callfuncN_selector(Chaos::act)),
                MoveBy::create(0.1f, Point(1, 0)), nullptr)));
            break;
        }
    }

private:
    // Both pointers are borrowed, so the generator and the scene must outlive the last callback.
    std::mt19937* m_rng = nullptr;
    Scene* m_scene = nullptr;
};

} // namespace

TEST(Stress, RandomTreeChangesFromCallbacksAreSafeAndLeaveNothingBehind) {
    testsupport::TestDirector td;
    // Objects still waiting in the pool would be counted in the baseline and then vanish, so they
    // go first.
    AutoreleasePool::current()->drain();
    const long before = Object::liveObjectCount();
    for (unsigned seed = 1; seed <= 50; ++seed) {
        std::mt19937 rng(seed);
        {
            AutoreleasePoolScope pool;
            Scene* scene = Scene::create();
            td.director()->runWithScene(scene);
            for (int i = 0; i < 60; ++i) {
                Chaos* node = Chaos::create(&rng, scene);
                Node* parent = scene;
                // The first node goes straight under the scene because there is no child to choose
                // yet. Later ones go under a random child of the scene about half the time.
                if (scene->getChildrenCount() > 0 && rng() % 2) {
                    parent = static_cast<Node*>(scene->getChildren()->objectAtIndex(rng() % scene->getChildrenCount()));
                }
                parent->addChild(node, static_cast<int>(rng() % 3));
                node->arm();
            }
            td.step(0.05f, 100);
        }
        // The pool is gone, so the reset can free the scene, and it happens while rng still
        // exists. The next seed uses the same director, which therefore gets its view back.
        td.director()->reset();
        td.director()->setOpenGLView(td.view());
        EXPECT_EQ(Object::liveObjectCount(), before) << "seed " << seed;
    }
}
