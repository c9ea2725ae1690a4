#pragma once

#include "engine/base/Array.h"
#include "engine/base/Point.h"
#include "engine/base/Retained.h"
#include "kit/ui/wrNodeDef.h"

namespace wrenlib {

// The description of a table layout node: the grid's counts, margin, padding and the cells in
// row-major order (empty cells as boxed null pointers).
class wrTableLayoutNodeDef : public wrNodeDef {
public:
    static wrTableLayoutNodeDef* create();

    virtual unsigned getNumberOfRows() const { return m_numberOfRows; }
    virtual void setNumberOfRows(unsigned rows) { m_numberOfRows = rows; }
    virtual unsigned getNumberOfColumns() const { return m_numberOfColumns; }
    virtual void setNumberOfColumns(unsigned columns) { m_numberOfColumns = columns; }
    virtual engine::Point getMargin() const { return m_margin; }
    virtual void setMargin(const engine::Point& margin) { m_margin = margin; }
    virtual engine::Point getPadding() const { return m_padding; }
    virtual void setPadding(const engine::Point& padding) { m_padding = padding; }
    virtual engine::Array* getNodes() const { return m_nodes.get(); }
    // Retained.
    virtual void setNodes(engine::Array* nodes) { m_nodes = nodes; }

private:
    unsigned m_numberOfRows = 0;
    unsigned m_numberOfColumns = 0;
    engine::Point m_margin{0, 0};
    engine::Point m_padding{0, 0};
    engine::Retained<engine::Array> m_nodes;
};

} // namespace wrenlib
