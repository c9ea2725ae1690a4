#pragma once

namespace engine {
class Node;
}

namespace wrenlib {

class wrTableLayout;

// What a table layout asks of its delegate. Rows count from the top, columns from the left,
// both from 0. Alignments: vertical 0 top, 1 centre, 2 bottom; horizontal 0 left, 1 centre,
// 2 right.
class wrTableLayoutDelegate {
public:
    virtual void delegateWasAttached(wrTableLayout* layout) {}
    virtual void delegateWasDetached(wrTableLayout* layout) {}
    virtual unsigned getNumberOfRows(wrTableLayout* layout) = 0;
    virtual unsigned getNumberOfColumns(wrTableLayout* layout) = 0;
    // The node of a cell (added to the layout by the reload), or null for an empty cell.
    virtual engine::Node* getNodeForCell(unsigned row, unsigned column, wrTableLayout* layout) = 0;
    virtual unsigned getVerticalAlignmentForCell(unsigned row, unsigned column, wrTableLayout* layout) { return 1; }
    virtual unsigned getHorizontalAlignmentForCell(unsigned row, unsigned column, wrTableLayout* layout) { return 1; }
    virtual void reloadDataCompleted(wrTableLayout* layout) {}

protected:
    ~wrTableLayoutDelegate() = default;
};

} // namespace wrenlib
