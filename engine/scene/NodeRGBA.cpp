/*
 * Creates colour nodes and passes the colour state to children as they are added.
 */
#include "engine/scene/NodeRGBA.h"

namespace engine {

NodeRGBA* NodeRGBA::create() {
    auto* node = new NodeRGBA();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool NodeRGBA::init() { return Node::init(); }

void NodeRGBA::addChild(Node* child, int zOrder, int tag) {
    if (!child || child->getParent()) return;
    Node::addChild(child, zOrder, tag);
    // Skips a child that was refused or that left during its onEnter().
    if (child->getParent() == this) m_rgba.childAdded(child);
}

} // namespace engine
