#pragma once

#include "kit/ui/wrNodeLoader.h"

namespace wrenlib {

class wrSpriteDef;

// Type "sprite": the common keys plus "filename", "flip_x" and "flip_y".
class wrSpriteLoader : public wrNodeLoader {
public:
    static wrSpriteLoader* create();

    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override;
    // The common keys, then the sprite's own.
    void parseData(engine::Dictionary* data, wrSpriteDef* def, const engine::Size& size);
};

} // namespace wrenlib
