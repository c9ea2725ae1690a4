/*
 * Builds a scene as a node of the window's size and hands it out autoreleased, or null when init
 * fails.
 */
#include "engine/scene/Scene.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

// Read before init() runs, so images that fail during set-up come after the mark.
Scene::Scene() : m_missingImagesMark(TextureCache::getMissingImageCount()) {}

Scene* Scene::create() {
    auto* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
