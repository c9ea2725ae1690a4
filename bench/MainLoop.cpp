// One main-loop step (scheduler, action manager, scene visit, pool drain) over a tree of 1,000
// nodes of which 200 run actions; nothing is drawn (no render backend installed).
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Builds the tree afresh on each call and times only the steps after it, at a fixed 1/60 s, so the
// actions advance equally in every iteration.
void BM_MainLoopStep(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    {
        // The pool closes before the timed loop, so the setup's autoreleased references are not
        // drained within a measured step; from then on the tree lives by what the director holds.
        AutoreleasePoolScope pool;
        GLView* view = GLView::create();
        view->setFrameSize(1136, 640);
        view->setDesignResolutionSize(480, 320, ResolutionPolicy::NoBorder);
        director->setOpenGLView(view);

        Scene* scene = Scene::create();
        int nodes = 1;
        int actions = 0;
        // 40 branches of 24 leaves each, plus the branches and the scene: 1,001 nodes.
        for (int b = 0; b < 40; ++b) {
            Node* branch = Node::create();
            branch->setPosition(static_cast<float>(b * 12), 10);
            // The z orders cycle through 0 to 3, so siblings are not added in ascending order.
            scene->addChild(branch, b % 4);
            ++nodes;
            for (int l = 0; l < 24; ++l) {
                Node* leaf = Node::create();
                leaf->setContentSize(Size(10, 10));
                leaf->setAnchorPoint(Point(0.5f, 0.5f));
                leaf->setPosition(static_cast<float>(l), static_cast<float>(l * 10));
                branch->addChild(leaf, l % 3);
                ++nodes;
                // Leaves 0, 5, 10, 15 and 20 qualify, five per branch, so 40 branches reach the
                // limit of 200 exactly.
                if (actions < 200 && l % 5 == 0) {
                    if (actions % 2 == 0) {
                        leaf->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
                    } else {
                        // The two moves cancel out, so a leaf returns to its start each second
                        // instead of drifting; nullptr ends the argument list.
                        leaf->runAction(RepeatForever::create(Sequence::create(
                            MoveBy::create(0.5f, Point(10, 0)), MoveBy::create(0.5f, Point(-10, 0)), nullptr)));
                    }
                    ++actions;
                }
            }
        }
        state.counters["nodes"] = nodes;
        state.counters["actions"] = actions;
        director->runWithScene(scene);
        // One untimed step keeps the scene's start out of the measurement.
        director->mainLoop(1.0f / 60);
    }
    for (auto _ : state) director->mainLoop(1.0f / 60);
    director->reset();
}
BENCHMARK(BM_MainLoopStep)->Unit(benchmark::kMicrosecond);

} // namespace
