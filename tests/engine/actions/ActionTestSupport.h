#pragma once

// Shared set-up of the action and action-manager tests: a running root node whose children use
// the director's action manager, stepped by hand with chosen frame times.

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Retained.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace actiontest {

class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        m_root = engine::Node::create();
        m_root->onEnter();
    }

    void TearDown() override {
        m_root->onExit();
        m_root->cleanup();
        m_root.reset();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::current()->drain();
    }

    engine::ActionManager* manager() const { return engine::Director::getInstance()->getActionManager(); }
    void step(float dt) { manager()->update(dt); }
    void steps(int count, float dt) {
        for (int i = 0; i < count; ++i) step(dt);
    }
    // A running child of the root (owned by the root).
    engine::Node* addNode(engine::Node* parent = nullptr) {
        engine::Node* node = engine::Node::create();
        (parent ? parent : m_root.get())->addChild(node);
        return node;
    }

    engine::Retained<engine::Node> m_root;
};

// Receives callbacks and writes down what happened, with the node's x position at the time.
class Recorder : public engine::Object {
public:
    static Recorder* create() {
        auto* r = new Recorder();
        r->autorelease();
        return r;
    }

    void first() { note("first"); }
    void second() { note("second"); }
    void withNode(engine::Node* node) {
        log.push_back("node");
        nodes.push_back(node);
    }
    void removeWatched() {
        note("remove");
        if (watched) watched->removeFromParentAndCleanup(true);
    }
    void stopWatched() {
        note("stop");
        if (watched) watched->stopAllActions();
    }

    std::vector<std::string> log;
    std::vector<float> xs;
    std::vector<engine::Node*> nodes;
    engine::Node* watched = nullptr; // borrowed

private:
    void note(const char* what) {
        log.emplace_back(what);
        xs.push_back(watched ? watched->getPositionX() : 0.0f);
    }
};

} // namespace actiontest
