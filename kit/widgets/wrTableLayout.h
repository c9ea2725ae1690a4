#pragma once

#include "engine/base/Point.h"
#include "engine/scene/NodeRGBA.h"

namespace wrenlib {

class wrTableLayoutDelegate;

// Arranges the nodes its delegate hands it in a grid. Column widths and row heights follow the
// largest node (bounding box) in each column and row; the margin separates neighbouring cells,
// the padding surrounds the grid. The layout sizes itself to fit and places each node in its
// cell by the cell's alignment. Colour and opacity cascade to the cells.
//
// It reloads when asked, when a delegate is set while it runs, and when it enters the stage with
// a reload pending. A reload removes every child first (with cleanup).
//
// A delegate that reports more than kMaxCells rows, columns or cells gets an empty grid (no rows,
// no columns): nothing is asked for any cell.
class wrTableLayout : public engine::NodeRGBA {
public:
    static constexpr unsigned kMaxCells = 10000;

    static wrTableLayout* create();
    bool init() override;

    virtual engine::Point getMargin() const { return m_margin; }
    virtual void setMargin(const engine::Point& margin) { m_margin = margin; }
    virtual engine::Point getPadding() const { return m_padding; }
    virtual void setPadding(const engine::Point& padding) { m_padding = padding; }
    virtual unsigned getNumberOfRows() const { return m_numberOfRows; }
    virtual void setNumberOfRows(unsigned rows) { m_numberOfRows = rows; }
    virtual unsigned getNumberOfColumns() const { return m_numberOfColumns; }
    virtual void setNumberOfColumns(unsigned columns) { m_numberOfColumns = columns; }
    virtual void reloadData();

    // Borrowed; neither retained nor released.
    wrTableLayoutDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(wrTableLayoutDelegate* delegate);

    bool isReloadPending() const { return m_reloadPending; }

    void onEnter() override;
    void onExit() override;

private:
    engine::Point m_margin{0, 0};
    engine::Point m_padding{0, 0};
    unsigned m_numberOfRows = 0;
    unsigned m_numberOfColumns = 0;
    wrTableLayoutDelegate* m_delegate = nullptr;
    bool m_reloadPending = true;
};

} // namespace wrenlib
