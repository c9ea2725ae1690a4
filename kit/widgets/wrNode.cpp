/*
 * Applies a description's geometry to a node, draws its optional debug rectangle and tests touches
 * against its content area. Derived widgets call init first and may then replace the content size
 * with their own.
 */
#include "kit/widgets/wrNode.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "kit/ui/wrNodeDef.h"

namespace wrenlib {

wrNode* wrNode::create(wrNodeDef* def) {
    auto* node = new wrNode();
    if (!node->init(def)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool wrNode::init(wrNodeDef* def) {
    if (!engine::NodeRGBA::init()) return false;
    // A null description is allowed: the node keeps its default geometry, and cascading is still
    // switched on below.
    if (def != nullptr) {
        setPosition(def->getPosition());
        setRotation(def->getRotation());
        setScaleX(def->getScale().x);
        setScaleY(def->getScale().y);
        setAnchorPoint(def->getAnchorPoint());
        setContentSize(def->getContentSize());
        setZOrder(def->getZOrder());
        m_debugDraw = def->getDebugDraw();
        m_debugColor = def->getDebugColor();
    }
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void wrNode::draw() {
    if (m_debugDraw) {
        const engine::Size& size = getContentSize();
        engine::Renderer* renderer = engine::Renderer::getInstance();
        // The rectangle is given in the node's own space and placed by the draw transform. The
        // fill goes first so that the outline stays visible on top of it.
        renderer->drawSolidRect({0, 0}, {size.width, size.height}, m_debugColor, getDrawTransform());
        renderer->drawRect({0, 0}, {size.width, size.height}, engine::Color4F(1, 0, 0, 1), getDrawTransform());
    }
    engine::NodeRGBA::draw();
}

bool isTouchInsideNode(engine::Node* node, engine::Touch* touch) {
    if (node == nullptr || touch == nullptr) return false;
    // The touch goes from view coordinates to GL coordinates and then into the node's space, so
    // the test needs only the untransformed size. For a 100 by 50 node, (100, 50) is inside and
    // (100.5, 50) is not.
    const engine::Point gl = engine::Director::getInstance()->convertToGL(touch->getLocationInView());
    const engine::Point local = node->convertToNodeSpace(gl);
    const engine::Size& size = node->getContentSize();
    return local.x >= 0 && local.x <= size.width && local.y >= 0 && local.y <= size.height;
}

} // namespace wrenlib
