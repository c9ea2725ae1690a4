/*
 * Lays out a grid of nodes supplied by a delegate. A reload runs in a fixed order: drop the old
 * children, ask for the counts, fetch and measure the cells, size the layout, then place the nodes
 * and tell the delegate. Measuring has to finish before placing, since one cell can widen its
 * whole column. A delegate set off stage only marks a reload as pending, and entering the stage
 * carries it out.
 */
#include "kit/widgets/wrTableLayout.h"

#include <cstdint>

#include "engine/base/AutoreleasePool.h"
#include "kit/widgets/wrTableLayoutDelegate.h"

#include <vector>

namespace wrenlib {

namespace {

// One cell during a reload.
struct __wrTableLayoutCellInfo {
    engine::Node* node = nullptr;
    float width = 0;
    float height = 0;
};

// The result serves both as the node's anchor and as the fraction of the column width where that
// anchor is put. Unknown values count as left.
float anchorForHorizontal(unsigned alignment) {
    switch (alignment) {
        case 0: return 0.0f;
        case 1: return 0.5f;
        case 2: return 1.0f;
        default: return 0.0f;
    }
}

// Y grows upwards, so top is 1 and bottom is 0. Unknown values count as bottom.
float anchorForVertical(unsigned alignment) {
    switch (alignment) {
        case 0: return 1.0f;
        case 1: return 0.5f;
        case 2: return 0.0f;
        default: return 0.0f;
    }
}

} // namespace

wrTableLayout* wrTableLayout::create() {
    auto* layout = new wrTableLayout();
    if (!layout->init()) {
        layout->release();
        return nullptr;
    }
    layout->autorelease();
    return layout;
}

bool wrTableLayout::init() {
    if (!engine::NodeRGBA::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// While running, the new delegate is asked for its cells before it gets delegateWasAttached, so it
// must be ready to answer by the time it is set. Setting the current delegate again neither
// reloads nor notifies.
void wrTableLayout::setDelegate(wrTableLayoutDelegate* delegate) {
    if (delegate == m_delegate) return;
    wrTableLayoutDelegate* previous = m_delegate;
    m_delegate = delegate;
    if (isRunning()) {
        reloadData();
    } else {
        m_reloadPending = true;
    }
    if (previous != nullptr) previous->delegateWasDetached(this);
    if (delegate != nullptr) delegate->delegateWasAttached(this);
}

// Changes to the margin or padding show up here, at the next reload, since their setters only
// store the value.
void wrTableLayout::reloadData() {
    removeAllChildrenWithCleanup(true);
    if (m_delegate == nullptr) {
        m_reloadPending = false;
        return;
    }
    unsigned rows = m_delegate->getNumberOfRows(this);
    unsigned columns = m_delegate->getNumberOfColumns(this);
    // Counts often come from package data; a grid past the limit would ask for billions of cells.
    if (rows > kMaxCells || columns > kMaxCells || static_cast<std::uint64_t>(rows) * columns > kMaxCells) {
        // For example, 200 rows by 50 columns make exactly 10000 cells and pass, while 200 by 51
        // make 10200 and give an empty grid.
        rows = 0;
        columns = 0;
    }

    std::vector<__wrTableLayoutCellInfo> cells(static_cast<std::size_t>(rows) * columns);
    for (unsigned i = 0; i < rows; ++i) {
        for (unsigned j = 0; j < columns; ++j) {
            // Temporaries made while producing a cell are freed cell by cell instead of piling up
            // over a large grid. The node is added as a child before the scope closes, and its
            // pointer is used again in the placing pass.
            engine::AutoreleasePoolScope scope;
            __wrTableLayoutCellInfo& cell = cells[static_cast<std::size_t>(i) * columns + j];
            cell.node = m_delegate->getNodeForCell(i, j, this);
            // An empty cell keeps a size of 0 x 0, so it never widens its column or row.
            if (cell.node == nullptr) continue;
            addChild(cell.node);
            const engine::Rect box = cell.node->boundingBox();
            cell.width = box.size.width;
            cell.height = box.size.height;
        }
    }

    std::vector<float> columnWidths(columns, 0.0f);
    std::vector<float> rowHeights(rows, 0.0f);
    for (unsigned i = 0; i < rows; ++i) {
        for (unsigned j = 0; j < columns; ++j) {
            const __wrTableLayoutCellInfo& cell = cells[static_cast<std::size_t>(i) * columns + j];
            if (cell.width > columnWidths[j]) columnWidths[j] = cell.width;
            if (cell.height > rowHeights[i]) rowHeights[i] = cell.height;
        }
    }

    // An empty grid has no gaps to count.
    float width = 2 * m_padding.x + (columns > 0 ? static_cast<float>(columns - 1) * m_margin.x : 0.0f);
    // Two columns of 30 and 50 with a margin of 10 and a padding of 5 give 10 + 10 + 80 = 100.
    for (float w : columnWidths) width += w;
    float height = 2 * m_padding.y + (rows > 0 ? static_cast<float>(rows - 1) * m_margin.y : 0.0f);
    for (float h : rowHeights) height += h;
    setContentSize(engine::Size(width, height));

    // Row 0 is the top one, so rows are placed from the upper edge downwards.
    float top = height - m_padding.y;
    for (unsigned i = 0; i < rows; ++i) {
        float left = m_padding.x;
        for (unsigned j = 0; j < columns; ++j) {
            const __wrTableLayoutCellInfo& cell = cells[static_cast<std::size_t>(i) * columns + j];
            if (cell.node != nullptr) {
                const unsigned v = m_delegate->getVerticalAlignmentForCell(i, j, this);
                const unsigned h = m_delegate->getHorizontalAlignmentForCell(i, j, this);
                const engine::Point anchor(anchorForHorizontal(h), anchorForVertical(v));
                // The position computed below is that of the anchor point, so the node must not
                // ignore its anchor.
                cell.node->ignoreAnchorPointForPosition(false);
                cell.node->setAnchorPoint(anchor);
                // With left 5, a column width of 50, top 100 and a row height of 40, a centred
                // node goes to x = 5 + 25 = 30 and y = 100 - 40 + 20 = 80.
                cell.node->setPosition(engine::Point(left + columnWidths[j] * anchor.x,
                                                     top - rowHeights[i] + rowHeights[i] * anchor.y));
            }
            left += columnWidths[j] + m_margin.x;
        }
        top -= rowHeights[i] + m_margin.y;
    }

    // The counts are stored before the callback, so the delegate can already read them from the
    // layout.
    m_numberOfRows = rows;
    m_numberOfColumns = columns;
    m_delegate->reloadDataCompleted(this);
    m_reloadPending = false;
}

void wrTableLayout::onEnter() {
    engine::NodeRGBA::onEnter();
    if (m_reloadPending) reloadData();
}

void wrTableLayout::onExit() {
    engine::NodeRGBA::onExit();
}

} // namespace wrenlib
