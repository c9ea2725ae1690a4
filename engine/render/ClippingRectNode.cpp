/*
 * Clips a subtree by wrapping the ordinary visit in a push and pop on the renderer's scissor
 * stack. The two must stay paired, or the clip would leak into nodes drawn later.
 */
#include "engine/render/ClippingRectNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingRectNode* ClippingRectNode::create() { return create(Size()); }

ClippingRectNode* ClippingRectNode::create(const Size& size) {
    auto* node = new ClippingRectNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->setContentSize(size);
    node->autorelease();
    return node;
}

void ClippingRectNode::visit(const AffineTransform& parentToWorld) {
    if (!isVisible() || !m_clippingEnabled) {
        Node::visit(parentToWorld);
        return;
    }
    const AffineTransform toWorld = nodeToParentTransform().concat(parentToWorld);
    Renderer* renderer = Renderer::getInstance();
    renderer->pushScissor(toWorld.applyToRect(Rect(Point(), getContentSize())));
    // The base visit gets the parent's transform, as in the unclipped path; toWorld serves only
    // the scissor.
    Node::visit(parentToWorld);
    renderer->popScissor();
}

} // namespace engine
