#pragma once

#include "kit/ui/wrNodeLoader.h"

namespace wrenlib {

class wrToggleDef;

// Type "toggle": the common keys plus "enabled" and "array_of_buttons" (one nested button
// description per state, built with the toggle's owner and a reference size of 0 x 0; elements
// that build no button are skipped).
class wrToggleLoader : public wrNodeLoader {
public:
    static wrToggleLoader* create();

    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override;
    virtual void parseData(engine::Dictionary* data, wrToggleDef* def, engine::Object* owner, const engine::Size& size);
};

} // namespace wrenlib
