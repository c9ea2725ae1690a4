/*
 * Checks the grid layout, both through the widget built from JSON and through a delegate written
 * here. The layout asks its delegate for the counts, the cell nodes and their alignment, then
 * sizes each column and row by its largest node and places the nodes with row 0 on top. It reloads
 * at once while on stage and otherwise waits until it enters the scene. Delegates in these tests
 * are local objects held by plain pointer, so they must be detached before they go out of scope if
 * the layout is used again.
 */
#include "engine/scene/Node.h"
#include "kit/widgets/wrSprite.h"
#include "kit/widgets/wrTableLayout.h"
#include "kit/widgets/wrTableLayoutDelegate.h"
#include "kit/widgets/wrTableLayoutNode.h"
#include "tests/kit/widgets/WidgetTestSupport.h"

#include <functional>

using namespace wrenlib;

namespace {

// A delegate whose cells come from a function (null: empty cell); it logs what it is told.
class GridDelegate : public wrTableLayoutDelegate {
public:
    // The log is borrowed and must outlive the delegate. Two delegates can write to the same one,
    // which makes the order of their messages visible.
    GridDelegate(std::string name, unsigned rows, unsigned columns, std::vector<std::string>* log)
        : name(std::move(name)), rows(rows), columns(columns), log(log) {}
    void delegateWasAttached(wrTableLayout*) override { log->push_back(name + " attached"); }
    void delegateWasDetached(wrTableLayout*) override { log->push_back(name + " detached"); }
    unsigned getNumberOfRows(wrTableLayout*) override { return rows; }
    unsigned getNumberOfColumns(wrTableLayout*) override { return columns; }
    engine::Node* getNodeForCell(unsigned row, unsigned column, wrTableLayout*) override {
        // With no function set, every cell is empty.
        return cell ? cell(row, column) : nullptr;
    }
    unsigned getVerticalAlignmentForCell(unsigned, unsigned, wrTableLayout*) override { return vertical; }
    unsigned getHorizontalAlignmentForCell(unsigned, unsigned, wrTableLayout*) override { return horizontal; }
    void reloadDataCompleted(wrTableLayout*) override { log->push_back(name + " reloaded"); }

    std::string name;
    unsigned rows;
    unsigned columns;
    std::vector<std::string>* log;
    std::function<engine::Node*(unsigned, unsigned)> cell;
    // Both alignments count from the top left: 0 is top or left, 1 the centre, 2 bottom or right.
    // One value serves all cells.
    unsigned vertical = 1;
    unsigned horizontal = 1;
};

// A plain node with a size, which is all the layout needs in order to measure and place a cell.
engine::Node* box(float width, float height) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(width, height));
    return node;
}

class TableLayoutTest : public widgettest::WidgetTest {
protected:
    std::vector<std::string> log;
};

} // namespace

TEST_F(TableLayoutTest, TwoByThreeGridFromADescription) {
    std::string cells;
    for (int i = 0; i < 6; ++i) {
        // The comma goes before each entry but the first, so the list stays valid JSON.
        cells += std::string(i ? ", " : "") + R"({"__type": "sprite", "__data": {"filename": "images/cell.png"}})";
    }
    auto* table = place<wrTableLayoutNode>(R"({"__type": "table_layout_node", "__data": {"number_of_rows": 2.7,
        "number_of_columns": 3, "margin_x": 10, "margin_y": 10, "padding_x": 5, "padding_y": 5,
        "content_size_x": 999, "content_size_y": 999, "array_of_nodes": [)" + cells + "]}}");
    ASSERT_NE(table, nullptr);
    // The 2.7 rows of the description are cut down to 2, not rounded up to 3.
    EXPECT_EQ(table->getNumberOfRows(nullptr), 2u);
    // Three cells of 40, two margins of 10 and padding of 5 on both sides make 150; two cells, one
    // margin and the padding make 100. The described 999 x 999 has no effect.
    EXPECT_EQ(table->getContentSize(), engine::Size(150, 100));
    EXPECT_EQ(table->getTableLayout()->getContentSize(), engine::Size(150, 100));
    engine::Node* cell = table->getNodeForCell(0, 2, nullptr);
    ASSERT_NE(cell, nullptr);
    // Column 2 starts at 5 + 2 * (40 + 10) = 105, so its centre is at 125. Row 0 is the top row:
    // 100 - 5 - 20 = 75.
    EXPECT_EQ(cell->getPosition(), engine::Point(125, 75));
    EXPECT_EQ(cell->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    EXPECT_EQ(cell->getParent(), table->getTableLayout());
    EXPECT_EQ(table->getNodeForCell(1, 0, nullptr)->getPosition(), engine::Point(25, 25));
    // Row 2 is outside the grid and gives null.
    EXPECT_EQ(table->getNodeForCell(2, 0, nullptr), nullptr);
    EXPECT_EQ(table->getTableLayout()->getNumberOfRows(), 2u);
    EXPECT_EQ(table->getTableLayout()->getNumberOfColumns(), 3u);

    // Re-entering the stage lays the cells out again.
    table->retain();
    // The reference taken just before keeps the table alive while it has no parent; it is given
    // back once the scene holds the table again.
    table->removeFromParent();
    m_scene->addChild(table);
    table->release();
    // Six and not twelve: the second layout replaces the children of the first.
    EXPECT_EQ(table->getTableLayout()->getChildrenCount(), 6u);
    EXPECT_EQ(cell->getPosition(), engine::Point(125, 75));
}

TEST_F(TableLayoutTest, MissingDescriptionsAreEmptyCells) {
    auto* table = place<wrTableLayoutNode>(R"({"__type": "table_layout_node", "__data": {"number_of_rows": 2,
        "number_of_columns": 2, "array_of_nodes": [
        {"__type": "sprite", "__data": {"filename": "images/cell.png"}},
        {"__type": "sprite", "__data": {"filename": "images/missing.png"}},
        {"__type": "sprite", "__data": {"filename": "images/cell.png"}}]}})");
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->getNodeForCell(0, 0, nullptr), nullptr);
    EXPECT_EQ(table->getNodeForCell(0, 1, nullptr), nullptr);  // the placeholder
    EXPECT_EQ(table->getNodeForCell(1, 1, nullptr), nullptr);  // past the list
    // The failed sprite keeps its slot in the list. Without it, the third description would move
    // up into cell (0, 1) instead of (1, 0).
    EXPECT_EQ(table->getNodes()->count(), 3u);
    // Column 1 holds no node: width 0.
    EXPECT_EQ(table->getContentSize(), engine::Size(40, 80));
}

TEST_F(TableLayoutTest, SizesFollowTheLargestNodePerRowAndColumn) {
    wrTableLayout* layout = wrTableLayout::create();
    m_scene->addChild(layout);
    GridDelegate grid("grid", 2, 3, &log);
    // Row 0: 20x10, empty, 30x50 (scaled 2 from 15x25); row 1: 10x30, empty, 10x10.
    grid.cell = [](unsigned row, unsigned column) -> engine::Node* {
        if (column == 1) return nullptr;
        if (row == 0 && column == 0) return box(20, 10);
        if (row == 0 && column == 2) {
            engine::Node* n = box(15, 25);
            // The layout has to measure the scaled size: 15 x 25 counts as 30 x 50 and sets both
            // the width of column 2 and the height of row 0.
            n->setScale(2);
            return n;
        }
        if (row == 1 && column == 0) return box(10, 30);
        return box(10, 10);
    };
    layout->setMargin(engine::Point(4, 6));
    layout->setPadding(engine::Point(1, 2));
    layout->setDelegate(&grid);  // on stage: reloads at once
    // Widths 20, 0, 30 plus two margins of 4 and padding 1 + 1; heights 50, 30 plus 6 and 2 + 2.
    EXPECT_EQ(layout->getContentSize(), engine::Size(60, 90));
    auto* children = layout->getChildren();
    // Six cells less the two empty ones of column 1. Children are added row by row, so index 2 is
    // the first node of row 1.
    ASSERT_EQ(children->count(), 4u);
    auto child = [&](unsigned i) { return static_cast<engine::Node*>(children->objectAtIndex(i)); };
    // Row 0 spans y 38..88, row 1 y 2..32; column 0 x 1..21, column 2 x 29..59.
    EXPECT_EQ(child(0)->getPosition(), engine::Point(11, 63));
    // Column 1 has no width but still keeps a margin on each side: 1 + 20 + 4 + 0 + 4 = 29, and
    // half of 30 more gives 44.
    EXPECT_EQ(child(1)->getPosition(), engine::Point(44, 63));
    EXPECT_EQ(child(2)->getPosition(), engine::Point(11, 17));
    EXPECT_EQ(child(3)->getPosition(), engine::Point(44, 17));

    // Top-left and bottom-right alignment.
    grid.vertical = 0;
    grid.horizontal = 0;
    layout->reloadData();
    EXPECT_EQ(layout->getChildren()->count(), 4u);
    // Fetched anew after each reload, because the delegate makes new boxes every time and the
    // earlier ones are dropped.
    engine::Node* first = static_cast<engine::Node*>(layout->getChildren()->objectAtIndex(0));
    EXPECT_EQ(first->getAnchorPoint(), engine::Point(0, 1));
    // The node's top left corner meets that of its cell: x is the padding of 1, y is 90 - 2 = 88.
    EXPECT_EQ(first->getPosition(), engine::Point(1, 88));
    grid.vertical = 2;
    grid.horizontal = 2;
    layout->reloadData();
    first = static_cast<engine::Node*>(layout->getChildren()->objectAtIndex(0));
    EXPECT_EQ(first->getAnchorPoint(), engine::Point(1, 0));
    // The opposite corner of the same cell: 1 + 20 = 21 across, and 88 - 50 = 38 up.
    EXPECT_EQ(first->getPosition(), engine::Point(21, 38));
}

TEST_F(TableLayoutTest, ReloadsAreRepeatableAndDropHandAddedChildren) {
    auto* table = place<wrTableLayoutNode>(R"({"__type": "table_layout_node", "__data": {"number_of_rows": 1,
        "number_of_columns": 2, "margin_x": 3, "array_of_nodes": [
        {"__type": "sprite", "__data": {"filename": "images/cell.png"}},
        {"__type": "sprite", "__data": {"filename": "images/on.png"}}]}})");
    ASSERT_NE(table, nullptr);
    engine::Node* second = table->getNodeForCell(0, 1, nullptr);
    const engine::Point before = second->getPosition();
    // A child that did not come from the delegate; the reloads below remove it.
    table->getTableLayout()->addChild(box(5, 5));
    table->reloadData();
    table->reloadData();
    EXPECT_EQ(second->getPosition(), before);
    // The second cell starts at 40 + 3 = 43, and half its width of 30 gives 73. The row is as high
    // as the 40-point cell, so the centre is at 20. Two reloads in a row must not shift it.
    EXPECT_EQ(second->getPosition(), engine::Point(73, 20));
    EXPECT_EQ(table->getTableLayout()->getChildrenCount(), 2u);
}

TEST_F(TableLayoutTest, DelegateChangesReloadAndNotifyInOrder) {
    wrTableLayout* layout = wrTableLayout::create();
    GridDelegate a("a", 1, 1, &log);
    GridDelegate b("b", 1, 2, &log);
    a.cell = [](unsigned, unsigned) { return box(10, 10); };
    b.cell = [](unsigned, unsigned) { return box(20, 20); };
    layout->setDelegate(&a);  // not running: only marked
    EXPECT_TRUE(layout->isReloadPending());
    EXPECT_EQ(log, (std::vector<std::string>{"a attached"}));
    // Entering the running scene carries out the reload that was marked.
    m_scene->addChild(layout);
    EXPECT_FALSE(layout->isReloadPending());
    EXPECT_EQ(layout->getContentSize(), engine::Size(10, 10));
    log.clear();
    layout->setDelegate(&b);
    // The new delegate has already filled the grid when the old one learns that it is detached,
    // and the new one hears of its attachment last. A delegate therefore cannot rely on being
    // attached before its first reload.
    EXPECT_EQ(log, (std::vector<std::string>{"b reloaded", "a detached", "b attached"}));
    EXPECT_EQ(layout->getContentSize(), engine::Size(40, 20));
    layout->setDelegate(&b);
    // Setting the same delegate again does nothing: no reload and no messages.
    EXPECT_EQ(log.size(), 3u);
    // Removing the delegate also empties the grid, so no cell of the old delegate stays behind.
    layout->setDelegate(nullptr);
    EXPECT_EQ(layout->getChildrenCount(), 0u);
    EXPECT_EQ(log.back(), "b detached");
}

TEST_F(TableLayoutTest, EmptyGridIsOnlyItsPadding) {
    wrTableLayout* layout = wrTableLayout::create();
    m_scene->addChild(layout);
    GridDelegate none("none", 0, 3, &log);
    layout->setPadding(engine::Point(5, 7));
    layout->setMargin(engine::Point(10, 10));
    layout->setDelegate(&none);
    // Without rows the height is only the padding, 2 * 7 = 14, but the three columns of width 0
    // keep the two margins between them.
    EXPECT_EQ(layout->getContentSize(), engine::Size(2 * 5 + 2 * 10, 14));
    // The layout stays in the scene after this test's delegate is gone, so the pointer has to be
    // cleared here.
    layout->setDelegate(nullptr);
}

// Counts come from package data: a grid past the cell limit is laid out as an empty grid, without
// asking for a single cell, while one at the limit is laid out whole.
TEST_F(TableLayoutTest, GridsPastTheCellLimitAreEmpty) {
    struct Case {
        unsigned rows;
        unsigned columns;
        bool laidOut;
    };
    // The limit applies to each count as well as to the product, so a grid with no cells at all is
    // refused when its other count is too large. 100 x 100 fits and 101 x 100 does not.
    const Case cases[] = {
        {wrTableLayout::kMaxCells, 1, true},
        {100, 100, true},
        {1, wrTableLayout::kMaxCells + 1, false},
        {wrTableLayout::kMaxCells + 1, 0, false},
        {0, 4000000000u, false},
        {101, 100, false},
        {65536, 65536, false}, // the product wraps to 0 in 32 bits
        {4000000000u, 4000000000u, false},
    };
    for (const Case& c : cases) {
        wrTableLayout* layout = wrTableLayout::create();
        m_scene->addChild(layout);
        GridDelegate grid("grid", c.rows, c.columns, &log);
        std::size_t asked = 0;
        grid.cell = [&asked](unsigned, unsigned) {
            // Counts the requests, since a refused grid must not ask for any cell, however large
            // its counts are.
            ++asked;
            return nullptr;
        };
        layout->setPadding(engine::Point(2, 3));
        layout->setDelegate(&grid);
        // Widened before multiplying, so that on a 64-bit platform the product does not wrap as it
        // would in 32 bits.
        const std::size_t cells = static_cast<std::size_t>(c.rows) * c.columns;
        EXPECT_EQ(asked, c.laidOut ? cells : 0u) << c.rows << " x " << c.columns;
        EXPECT_EQ(layout->getNumberOfRows(), c.laidOut ? c.rows : 0u) << c.rows << " x " << c.columns;
        EXPECT_EQ(layout->getNumberOfColumns(), c.laidOut ? c.columns : 0u) << c.rows << " x " << c.columns;
        if (!c.laidOut) {
            // Only the padding is left, 2 * 2 by 2 * 3, as the refused counts are stored as 0.
            EXPECT_EQ(layout->getContentSize(), engine::Size(4, 6)) << c.rows << " x " << c.columns;
        }
        // The delegate dies at the end of this pass, so it is detached before the layout is taken
        // off the scene.
        layout->setDelegate(nullptr);
        layout->removeFromParentAndCleanup(true);
    }
}
