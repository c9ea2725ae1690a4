#pragma once

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/render/Texture2D.h"

namespace wrenlib {

// Keeps one loaded texture alive for a texture set, together with the sprite frames of its sprite
// sheet: the property list beside the image (same path, extension "plist"), whose frames are
// registered with the engine's sprite-frame cache when they are not there yet.
class wrTextureHolder : public engine::Object {
public:
    // Null for a null texture.
    static wrTextureHolder* create(engine::Texture2D* texture);
    bool init(engine::Texture2D* texture);

    engine::Texture2D* getTexture() const { return m_texture; }
    // The sheet's frames in the sheet's key order; null when the texture has no sprite sheet.
    // A frame the sprite-frame cache cannot give even after reading the sheet is left out.
    engine::Array* getSpriteFrames() const { return m_spriteFrames; }

private:
    void loadSpriteFrames();

    engine::Retained<engine::Texture2D> m_texture;
    engine::Retained<engine::Array> m_spriteFrames;
};

}  // namespace wrenlib
