#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Retained.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"
#include "engine/scene/NodeRGBA.h"

#include <string>

namespace engine {

// A node that draws a rectangle of a texture as one quad. Its content size is the untrimmed
// size of the shown rectangle (points). The displayed colour and opacity tint the quad; with a
// premultiplied texture the vertex colour is (rgb * opacity, opacity). The blend function
// follows the texture (premultiplied: ONE, ONE_MINUS_SRC_ALPHA) until set.
class Sprite : public NodeRGBA {
public:
    static Sprite* create();
    // The whole image of the file, loaded through the texture cache; null when it cannot be read.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Through the sprite-frame cache; null when no frame has that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // A sprite without a rectangle takes the whole texture.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    // rect in points of the texture; untrimmedSize becomes the content size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }

    virtual void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // A new frame describing what is shown now (autoreleased).
    SpriteFrame* displayFrame() const;

    // Mirroring inside the same content rectangle.
    void setFlipX(bool flip);
    bool isFlipX() const { return m_flipX; }
    void setFlipY(bool flip);
    bool isFlipY() const { return m_flipY; }

    // Once set, the blend function no longer follows the texture.
    void setBlendFunc(const BlendFunc& blend) {
        m_blendFunc = blend;
        m_blendFuncSet = true;
    }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    // The quad in the sprite's space, with the colours of the last draw (tests, subclasses).
    const V3F_C4B_T2F_Quad& getQuad() const { return m_quad; }
    // The vertex colour for the displayed colour and opacity.
    Color4B quadColor() const;

    void draw() override;

private:
    void updateQuad();

    Retained<Texture2D> m_texture;
    Rect m_rect;
    bool m_rectRotated = false;
    Point m_unflippedOffset; // of the trimmed rect's centre from the untrimmed centre, points
    Size m_untrimmedSize;    // the content size given with the rect (a later setContentSize keeps the quad)
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blendFunc;
    bool m_blendFuncSet = false;
    V3F_C4B_T2F_Quad m_quad;
};

} // namespace engine
