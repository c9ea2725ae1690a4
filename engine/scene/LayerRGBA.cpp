/*
 * Adds colour state to a touch layer and hands it to newly added children.
 */
#include "engine/scene/LayerRGBA.h"

namespace engine {

LayerRGBA* LayerRGBA::create() {
    auto* layer = new LayerRGBA();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerRGBA::init() { return Layer::init(); }

void LayerRGBA::addChild(Node* child, int zOrder, int tag) {
    if (!child || child->getParent()) return;
    Layer::addChild(child, zOrder, tag);
    // Skips a child that its own onEnter() already removed.
    if (child->getParent() == this) m_rgba.childAdded(child);
}

} // namespace engine
