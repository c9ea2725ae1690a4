/*
 * Fits a scene to the director's visible area, leaves building the contents to the first entry,
 * and switches the whole tree's input by a recursive walk guarded by a flag.
 */
#include "kit/ui/wrBaseScene.h"

#include "engine/scene/Director.h"

namespace wrenlib {

bool wrBaseScene::init() {
    if (!engine::Scene::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0, 0});
    setPosition(director->getVisibleOrigin());
    setContentSize(director->getVisibleSize());
    return true;
}

void wrBaseScene::onEnter() {
    engine::Scene::onEnter();
    if (!m_viewSetUp) {
        // Set before the call, so that a setupView leading back into onEnter cannot build the
        // contents twice.
        m_viewSetUp = true;
        setupView();
    }
}

void wrBaseScene::onExit() { engine::Scene::onExit(); }

void wrBaseScene::lock() {
    if (m_locked) return;
    recursivelyLock(getChildren());
    m_locked = true;
}

void wrBaseScene::unlock() {
    if (!m_locked) return;
    recursivelyUnlock(getChildren());
    m_locked = false;
}

void wrBaseScene::recursivelyLock(engine::Array* children) {
    // lockElements handles one level; the lambda brings each node's children back here, which
    // makes the walk depth first.
    lockElements(children, true, [this](engine::Array* grandchildren) { recursivelyLock(grandchildren); });
}

void wrBaseScene::recursivelyUnlock(engine::Array* children) {
    lockElements(children, false, [this](engine::Array* grandchildren) { recursivelyUnlock(grandchildren); });
}

void wrBaseScene::appendDumpFields(std::string& line) const {
    engine::Scene::appendDumpFields(line);
    line += m_locked ? " locked=true" : " locked=false";
}

} // namespace wrenlib
