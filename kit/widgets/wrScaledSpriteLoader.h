#pragma once

#include "kit/widgets/wrSpriteLoader.h"

namespace wrenlib {

class wrScaledSpriteDef;

// Type "scaled_sprite": the sprite keys plus "scale_x_enabled", "scale_y_enabled" and
// "content_node" (a nested description built with the same owner and a reference size of 0 x 0).
class wrScaledSpriteLoader : public wrSpriteLoader {
public:
    static wrScaledSpriteLoader* create();

    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override;
    // The sprite keys, then the scaled sprite's own; builds the content node.
    void parseData(engine::Dictionary* data, wrScaledSpriteDef* def, engine::Object* owner, const engine::Size& size);
};

} // namespace wrenlib
