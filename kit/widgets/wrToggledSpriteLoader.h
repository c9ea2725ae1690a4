#pragma once

#include "kit/ui/wrNodeLoader.h"

namespace wrenlib {

class wrSprite;

// Type "toggled_sprite": the common keys plus "array_of_filenames" (one image per state); makes a
// wrToggledNode of kit sprites.
class wrToggledSpriteLoader : public wrNodeLoader {
public:
    static wrToggledSpriteLoader* create();

    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override;
    // A kit sprite of the image; null when it cannot be made.
    static wrSprite* createSprite(const char* filename);
};

} // namespace wrenlib
