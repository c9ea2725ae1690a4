#pragma once

#include "engine/base/Array.h"
#include "engine/base/Retained.h"
#include "kit/ui/wrLockableProtocol.h"
#include "kit/widgets/wrNode.h"
#include "kit/widgets/wrTableLayoutDelegate.h"

namespace wrenlib {

class wrTableLayout;
class wrTableLayoutNodeDef;

// The description-built table layout: owns a wrTableLayout (a child at its origin), is its
// delegate and serves the cells from its node list (row-major). Its content size is the table's.
// The cells are laid out again every time it enters the stage.
class wrTableLayoutNode : public wrNode, public wrLockableProtocol, public wrTableLayoutDelegate {
public:
    static wrTableLayoutNode* create(wrTableLayoutNodeDef* def);
    ~wrTableLayoutNode() override;

    // Nothing to lock: the cells are reached by the scene's walk.
    void lock() override {}
    void unlock() override {}
    unsigned getNumberOfRows(wrTableLayout* layout) override { return m_numberOfRows; }
    unsigned getNumberOfColumns(wrTableLayout* layout) override { return m_numberOfColumns; }
    // The node at row * columns + column; null past the list or for an empty cell.
    engine::Node* getNodeForCell(unsigned row, unsigned column, wrTableLayout* layout) override;
    using wrNode::init;
    virtual bool init(wrTableLayoutNodeDef* def);
    virtual engine::Array* getNodes() const { return m_nodes.get(); }

    // Reloads the table and takes its size.
    void reloadData();

    wrTableLayout* getTableLayout() const { return m_tableLayout; }

    void onEnter() override;

private:
    wrTableLayout* m_tableLayout = nullptr;
    unsigned m_numberOfRows = 0;
    unsigned m_numberOfColumns = 0;
    engine::Retained<engine::Array> m_nodes;
};

} // namespace wrenlib
