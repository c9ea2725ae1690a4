/*
 * Reads a table description and builds its cells before the table itself. The common keys go
 * through the inherited parseData, the grid's own keys are read here, and the shared UI builder
 * makes the cell nodes. The finished list and the numbers travel in a wrTableLayoutNodeDef to
 * wrTableLayoutNode::create.
 */
#include "kit/widgets/wrTableLayoutNodeLoader.h"

#include "engine/base/Array.h"
#include "kit/coding/wrValue.h"
#include "kit/ui/wrNodeLoader.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/widgets/wrTableLayoutNode.h"
#include "kit/widgets/wrTableLayoutNodeDef.h"

#include <cmath>
#include <limits>

namespace wrenlib {

wrTableLayoutNodeLoader* wrTableLayoutNodeLoader::create() {
    auto* loader = new wrTableLayoutNodeLoader();
    loader->autorelease();
    return loader;
}

engine::Node* wrTableLayoutNodeLoader::buildNode(engine::Dictionary* data, engine::Object* owner,
                                                 const engine::Size& size) {
    wrTableLayoutNodeDef* def = wrTableLayoutNodeDef::create();
    parseData(data, def, size);
    // The counts are not compared with the number of cells described: a 2 by 3 grid with 5 entries
    // has its last cell empty, and entries past the grid are not shown.
    def->setNumberOfRows(wrNodeLoader::toUnsigned(getFloat(data, "number_of_rows", 0)));
    def->setNumberOfColumns(wrNodeLoader::toUnsigned(getFloat(data, "number_of_columns", 0)));
    def->setMargin(engine::Point(getFloat(data, "margin_x", 0), getFloat(data, "margin_y", 0)));
    def->setPadding(engine::Point(getFloat(data, "padding_x", 0), getFloat(data, "padding_y", 0)));

    engine::Array* nodes = engine::Array::create();
    auto* descriptions = data != nullptr ? engine::objectCast<engine::Array>(data->objectForKey("array_of_nodes")) : nullptr;
    if (descriptions != nullptr) {
        for (engine::Object* element : *descriptions) {
            auto* description = engine::objectCast<engine::Dictionary>(element);
            engine::Node* node =
                description != nullptr ? wrUIBuilder::sharedUIBuilder()->buildNode(description, owner, engine::Size(0, 0))
                                       : nullptr;
            if (node != nullptr) {
                nodes->addObject(node);
            } else {
                // The placeholder keeps later cells in place. In two columns, the third entry
                // belongs at row 1, column 0; if a failed second entry were skipped, it would
                // slide to row 0, column 1.
                nodes->addObject(wrValue::createWithPointer(nullptr));
            }
        }
    }
    def->setNodes(nodes);
    return wrTableLayoutNode::create(def);
}

} // namespace wrenlib
