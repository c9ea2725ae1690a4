#pragma once

#include "kit/ui/wrNodeLoader.h"

namespace wrenlib {

// Type "toggled_node": the common keys plus "array_of_nodes" (one nested description per state,
// built with the owner and the toggled node's own reference size).
class wrToggledNodeLoader : public wrNodeLoader {
public:
    static wrToggledNodeLoader* create();

    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override;
};

} // namespace wrenlib
