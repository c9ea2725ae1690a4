#pragma once

#include "kit/widgets/wrButtonLoader.h"

namespace wrenlib {

// Type "button_node": the button keys plus the optional nested descriptions "node_normal",
// "node_selected" and "node_disabled", built with the button's owner and reference size.
class wrButtonNodeLoader : public wrButtonLoader {
public:
    static wrButtonNodeLoader* create();

    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override;
    using wrButtonLoader::parseData;
    virtual void parseData(engine::Dictionary* data, wrButtonDef* def, engine::Object* owner, const engine::Size& size);
    // The node of a nested description through the UI builder; null for a null description.
    engine::Node* createNode(engine::Dictionary* description, engine::Object* owner, const engine::Size& size);
};

} // namespace wrenlib
