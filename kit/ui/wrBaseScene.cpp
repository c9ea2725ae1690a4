#include "kit/ui/wrBaseScene.h"

#include "engine/Director.h"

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
    if (children == nullptr || children->empty()) return;
    engine::Retained<engine::Array> keep = children;
    for (std::size_t i = 0; i < children->count(); ++i) {
        engine::Object* element = children->objectAtIndex(i);
        if (element == nullptr) break;
        if (auto* lockable = dynamic_cast<wrLockableProtocol*>(element)) lockable->lock();
        if (auto* node = engine::objectCast<engine::Node>(element)) recursivelyLock(node->getChildren());
    }
}

void wrBaseScene::recursivelyUnlock(engine::Array* children) {
    if (children == nullptr || children->empty()) return;
    engine::Retained<engine::Array> keep = children;
    for (std::size_t i = 0; i < children->count(); ++i) {
        engine::Object* element = children->objectAtIndex(i);
        if (element == nullptr) break;
        if (auto* lockable = dynamic_cast<wrLockableProtocol*>(element)) lockable->unlock();
        if (auto* node = engine::objectCast<engine::Node>(element)) recursivelyUnlock(node->getChildren());
    }
}

} // namespace wrenlib
