#pragma once

#include "engine/base/Size.h"
#include "engine/render/BlendFunc.h"
#include "kit/widgets/wrNode.h"

#include <string>

namespace engine {
class Sprite;
class SpriteFrame;
class Texture2D;
} // namespace engine

namespace wrenlib {

class wrSpriteDef;

// The kit's image widget. The node itself is the frame that carries position, anchor, scale,
// rotation, colour and opacity (which cascade); the image is an inner engine sprite at the local
// origin with anchor (0, 0), so it fills the node's content rectangle, which takes the image's
// size in points.
//
// Images are looked up by bare file name in the sprite-frame cache (the localised variant
// first), then loaded from the file (the localised file when it exists). A sprite whose image
// cannot be found at all fails to initialise.
class wrSprite : public wrNode {
public:
    // Null when the description names no image or the image cannot be found.
    static wrSprite* create(wrSpriteDef* def);

    using wrNode::init;
    virtual bool init(wrSpriteDef* def);

    // Also gives the inner sprite the same content size once it exists.
    void setContentSize(const engine::Size& size) override;

    // An engine sprite showing createSpriteFrame(name); null when there is no such image.
    static engine::Sprite* createSprite(const char* name);
    // The frame of an image: a cached frame named by the localised variant of the last path
    // component, else one named by the last component itself, else a frame covering the whole
    // texture of the file (the localised file when it exists). Autoreleased; null when nothing
    // can be found.
    static engine::SpriteFrame* createSpriteFrame(const char* name);
    // The texture of the file through the texture cache, preferring the localised file; borrowed
    // (the cache keeps it), null when neither can be read.
    static engine::Texture2D* addTexture(const char* name);
    static bool isFileExist(const char* path);
    // Why createSpriteFrame(name) finds nothing, for the builder's problem listener.
    static std::string describeMissingImage(const char* name);

    // The inner sprite's texture size in pixels.
    int getPixelsWide() const;
    int getPixelsHigh() const;
    engine::Size getPixelsSize() const;

    void setBlendFunc(const engine::BlendFunc& blendFunc);
    engine::BlendFunc getBlendFunc() const;

    // The inner sprite (a child); null before a successful init.
    engine::Sprite* getSprite() const { return m_sprite; }

protected:
    engine::Sprite* m_sprite = nullptr;
    // The image's own size in points, as it was when the sprite was made.
    engine::Size m_imageSize;
};

} // namespace wrenlib
