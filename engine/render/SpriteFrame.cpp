/*
 * Builds autoreleased sprite frames from a texture and a rectangle in points, refusing a null
 * texture, and converts the rectangle to texture pixels on request.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Point& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                  const Size& originalSize) {
    if (texture == nullptr) return false;
    m_texture = texture;
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

Rect SpriteFrame::getRectInPixels() const {
    const Size points = m_texture->getContentSize();
    // The factor comes per axis from the texture's own sizes: 512 pixels across 256 points give 2,
    // so x = 10 becomes 20. A content size of zero falls back to 1 instead of dividing by zero.
    const float sx = points.width > 0 ? m_texture->getPixelsWide() / points.width : 1.0f;
    const float sy = points.height > 0 ? m_texture->getPixelsHigh() / points.height : 1.0f;
    return Rect(m_rect.origin.x * sx, m_rect.origin.y * sy, m_rect.size.width * sx, m_rect.size.height * sy);
}

} // namespace engine
