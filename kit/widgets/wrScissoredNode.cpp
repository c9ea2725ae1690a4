#include "kit/widgets/wrScissoredNode.h"

#include "engine/render/Renderer.h"

namespace wrenlib {

wrScissoredNode* wrScissoredNode::create() {
    auto* node = new wrScissoredNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void wrScissoredNode::visit(const engine::AffineTransform& parentToWorld) {
    if (!m_enabled || !isVisible()) {
        engine::Node::visit(parentToWorld);
        return;
    }
    const engine::AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    engine::Renderer* renderer = engine::Renderer::getInstance();
    // The renderer intersects the box with an enclosing one (a clipping scene or another
    // scissored node) and restores that one afterwards.
    renderer->pushScissor(toWorld.applyToRect(engine::Rect(engine::Point(), getContentSize())));
    engine::Node::visit(parentToWorld);
    renderer->popScissor();
}

}  // namespace wrenlib
