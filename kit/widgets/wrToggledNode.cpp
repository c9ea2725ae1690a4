/*
 * Keeps several nodes on the same centre and shows the one whose index is m_state. init takes the
 * nodes from the definition, adds them hidden and then reveals the first; from then on setState
 * swaps the visibility of two nodes.
 */
#include "kit/widgets/wrToggledNode.h"

#include "kit/widgets/wrToggledNodeDef.h"

namespace wrenlib {

wrToggledNode* wrToggledNode::create(wrToggledNodeDef* def) {
    auto* node = new wrToggledNode();
    if (!node->init(def)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool wrToggledNode::init(wrToggledNodeDef* def) {
    if (!wrNode::init(def)) return false;
    if (def == nullptr) return false;
    m_nodes = engine::Array::create();
    const unsigned count = def->getNumberOfNodes();
    if (count > 0) {
        // The first node gives the size, and this must come before addNode, which places every
        // node at the middle of it.
        if (engine::Node* first = def->getNodeAtIndex(0)) setContentSize(first->getContentSize());
        for (unsigned i = 0; i < count; ++i) {
            engine::Node* node = def->getNodeAtIndex(i);
            if (node == nullptr) continue;
            addNode(node);
            // The array gives each node its state number; addNode alone only makes it a hidden
            // child, not a state.
            m_nodes->addObject(node);
        }
        if (auto* first = dynamic_cast<engine::Node*>(m_nodes->firstObject())) first->setVisible(true);
    }
    m_state = 0;
    return true;
}

unsigned wrToggledNode::getNumberOfStates() const {
    // Zero before init has made the array, which also makes setState return early then.
    return m_nodes ? static_cast<unsigned>(m_nodes->count()) : 0;
}

void wrToggledNode::setState(unsigned state) {
    // With three nodes, states 0 to 2 are accepted and 3 is ignored. Leaving on an equal state
    // avoids a needless hide and show.
    if (state >= getNumberOfStates() || state == m_state) return;
    // Uses the old index, so it must run before m_state changes.
    if (auto* current = dynamic_cast<engine::Node*>(m_nodes->objectAtIndex(m_state))) current->setVisible(false);
    m_state = state;
    if (auto* next = dynamic_cast<engine::Node*>(m_nodes->objectAtIndex(m_state))) next->setVisible(true);
}

void wrToggledNode::addNode(engine::Node* node) {
    if (node == nullptr) return;
    // The position has to refer to the anchor, set to the middle below, for nodes of different
    // sizes to share one centre.
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(engine::Point(0.5f, 0.5f));
    const engine::Size& size = getContentSize();
    node->setPosition(engine::Point(size.width * 0.5f, size.height * 0.5f));
    node->setVisible(false);
    addChild(node);
}

void wrToggledNode::appendDumpFields(std::string& line) const {
    wrNode::appendDumpFields(line);
    line += " state=" + std::to_string(m_state);
}

} // namespace wrenlib
