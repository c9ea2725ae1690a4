/*
 * Builds a table from a description and acts as the table's delegate, answering its questions from
 * a stored list of nodes. A reload passes through the inner table, which calls back for counts and
 * cells, and then copies the table's size to this node. The counts and the list must therefore be
 * set before the first reload.
 */
#include "kit/widgets/wrTableLayoutNode.h"

#include "kit/widgets/wrTableLayout.h"
#include "kit/widgets/wrTableLayoutNodeDef.h"

namespace wrenlib {

wrTableLayoutNode* wrTableLayoutNode::create(wrTableLayoutNodeDef* def) {
    auto* node = new wrTableLayoutNode();
    if (!node->init(def)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

// The table holds a plain pointer to this node, which would dangle if something else kept the
// table alive.
wrTableLayoutNode::~wrTableLayoutNode() {
    if (m_tableLayout != nullptr) m_tableLayout->setDelegate(nullptr);
}

bool wrTableLayoutNode::init(wrTableLayoutNodeDef* def) {
    if (!wrNode::init(def)) return false;
    if (def == nullptr) return false;
    m_numberOfRows = def->getNumberOfRows();
    m_numberOfColumns = def->getNumberOfColumns();
    m_nodes = engine::Array::create();
    // The list is a copy, so later changes to the description's array do not reach it. It serves
    // the same nodes again after a reload has removed them from the table.
    if (engine::Array* nodes = def->getNodes()) m_nodes->addObjectsFromArray(nodes);

    wrTableLayout* layout = wrTableLayout::create();
    if (layout == nullptr) return false;
    layout->setDelegate(this);
    // Margin and padding go in before the reload below, which uses them.
    layout->setMargin(def->getMargin());
    layout->setPadding(def->getPadding());
    addChild(layout);
    m_tableLayout = layout;
    reloadData();
    return true;
}

engine::Node* wrTableLayoutNode::getNodeForCell(unsigned row, unsigned column, wrTableLayout* layout) {
    // With 3 columns, row 1 and column 2 give index 5. A list shorter than the grid leaves the
    // remaining cells empty.
    const std::size_t index = static_cast<std::size_t>(row) * m_numberOfColumns + column;
    if (!m_nodes || index >= m_nodes->count()) return nullptr;
    // The empty-cell placeholder is no node.
    return dynamic_cast<engine::Node*>(m_nodes->objectAtIndex(index));
}

void wrTableLayoutNode::reloadData() {
    if (m_tableLayout == nullptr) return;
    m_tableLayout->reloadData();
    setContentSize(m_tableLayout->getContentSize());
}

// The cells are measured afresh, so one that changed size since the last reload gets the right
// room.
void wrTableLayoutNode::onEnter() {
    wrNode::onEnter();
    reloadData();
}

} // namespace wrenlib
