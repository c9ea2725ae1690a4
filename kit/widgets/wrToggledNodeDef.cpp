/*
 * Collects the nodes a toggled node is built from, in state order. The array exists from
 * construction on, so the methods need no null check.
 */
#include "kit/widgets/wrToggledNodeDef.h"

namespace wrenlib {

wrToggledNodeDef* wrToggledNodeDef::create() {
    auto* def = new wrToggledNodeDef();
    def->autorelease();
    return def;
}

wrToggledNodeDef::wrToggledNodeDef() : m_nodes(engine::Array::create()) {}

void wrToggledNodeDef::removeAllNodes() {
    m_nodes->removeAllObjects();
}

unsigned wrToggledNodeDef::getNumberOfNodes() const {
    return static_cast<unsigned>(m_nodes->count());
}

engine::Node* wrToggledNodeDef::getNodeAtIndex(unsigned index) const {
    // Checked here so that an index past the end never reaches the array.
    if (index >= m_nodes->count()) return nullptr;
    return dynamic_cast<engine::Node*>(m_nodes->objectAtIndex(index));
}

void wrToggledNodeDef::addNode(engine::Node* node) {
    // Null is dropped, so failed builds leave no empty state behind.
    if (node != nullptr) m_nodes->addObject(node);
}

} // namespace wrenlib
