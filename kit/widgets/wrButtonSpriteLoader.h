#pragma once

#include "kit/widgets/wrButtonLoader.h"

namespace wrenlib {

class wrSprite;

// Type "button_sprite": the button keys plus the optional image names "filename_normal",
// "filename_selected" and "filename_disabled"; each non-empty one becomes a kit sprite.
class wrButtonSpriteLoader : public wrButtonLoader {
public:
    static wrButtonSpriteLoader* create();

    void parseData(engine::Dictionary* data, wrButtonDef* def, const engine::Size& size) override;
    // A kit sprite of the image with default mirroring and blending; null for a null or empty
    // name or an image that cannot be found.
    static wrSprite* createSprite(const char* filename);
};

} // namespace wrenlib
