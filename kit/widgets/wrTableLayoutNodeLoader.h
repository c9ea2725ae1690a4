#pragma once

#include "kit/ui/wrNodeLoader.h"

namespace wrenlib {

class wrTableLayoutNodeDef;

// Type "table_layout_node": the common keys plus "number_of_rows", "number_of_columns",
// "margin_x", "margin_y", "padding_x", "padding_y" and "array_of_nodes" (the cells in row-major
// order, each built with the owner and a reference size of 0 x 0; one that builds nothing is an
// empty cell).
class wrTableLayoutNodeLoader : public wrNodeLoader {
public:
    static wrTableLayoutNodeLoader* create();

    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override;
};

} // namespace wrenlib
