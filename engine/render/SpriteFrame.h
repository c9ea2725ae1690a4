#pragma once

#include "engine/base/Object.h"
#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/Retained.h"
#include "engine/base/Size.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A part of a texture shown by a sprite: the rectangle in the texture (points; for a rotated
// frame the size is that of the upright image, stored turned 90 degrees clockwise), the offset
// of the trimmed rectangle's centre from the untrimmed image's centre (points) and the untrimmed
// size (points). The texture is retained.
class SpriteFrame : public Object {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Point& offset, const Size& originalSize);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                         const Size& originalSize);

    Texture2D* getTexture() const { return m_texture; }
    void setTexture(Texture2D* texture) { m_texture = texture; }
    const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& rect) { m_rect = rect; }
    // The rectangle in texture pixels.
    Rect getRectInPixels() const;
    bool isRotated() const { return m_rotated; }
    const Point& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

private:
    Retained<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Point m_offset;
    Size m_originalSize;
};

} // namespace engine
