#pragma once

#include "kit/ui/wrNodeLoader.h"

namespace wrenlib {

class wrButtonDef;

// Type "button": the common keys plus "enabled"; no state nodes (the button is a plain area).
class wrButtonLoader : public wrNodeLoader {
public:
    static wrButtonLoader* create();

    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override;
    // The common keys, then "enabled".
    virtual void parseData(engine::Dictionary* data, wrButtonDef* def, const engine::Size& size);
};

} // namespace wrenlib
