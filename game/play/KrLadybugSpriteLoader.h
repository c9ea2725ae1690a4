#pragma once

#include "kit/ui/wrUILoader.h"

namespace kerrow {

class KrLadybugSpriteDef;

// Type "ladybug_sprite": "filename" (an engine sprite file), "start_position_x"/"_y",
// "finish_position_x"/"_y", "angle", "velocity_show", "velocity_hide", "distance_to_hide" and
// "scale". The common node keys are not read. A description without a file name, or with a
// picture that cannot be loaded, gives no node; a missing number keeps the ladybug's default.
class KrLadybugSpriteLoader : public wrenlib::wrUILoader {
public:
    // Autoreleased.
    static KrLadybugSpriteLoader* create();

    // Owner and size are not used.
    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override;
    void parseData(engine::Dictionary* data, KrLadybugSpriteDef* def);
};

} // namespace kerrow
