/*
 * Keeps a single textured quad in node space and hands it to the renderer on each draw. Texture,
 * rectangle, offset and flips all feed updateQuad(), which recomputes positions and texture
 * coordinates, so code that changes one of them has to end there. The colour is not part of that
 * step: draw() writes it just before the quad goes out. The create functions share one helper that
 * allocates, initialises and autoreleases.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <utility>

namespace engine {

namespace {
// Runs the given initialiser on a new sprite. On failure the sprite is deleted and the caller gets
// null; on success it is autoreleased, so a caller who wants to keep it must retain it or give it
// to an owner.
template <typename F>
Sprite* make(F&& init) {
    auto* sprite = new Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
} // namespace

Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& file) {
    return make([&](Sprite* s) { return s->initWithFile(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithFile(file, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

// A sprite without a texture is valid here, while initWithTexture(nullptr) with one argument
// fails. It draws nothing until it is given a texture.
bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(Texture2D* texture) {
    if (texture == nullptr) return false;
    return initWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!NodeRGBA::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    m_flipX = m_flipY = false;
    m_unflippedOffset = Point();
    // Clearing rectangle and texture first makes a repeated init behave like the first one:
    // setTexture() would otherwise return early for the same texture.
    m_rect = Rect();
    m_texture = nullptr;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture != nullptr && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture != nullptr && initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // The call above sized the sprite to the trimmed rectangle; this adds the frame's offset and
    // its original size.
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture.get()) return;
    m_texture = texture;
    // The blend function follows the texture's alpha format until m_blendFuncSet is true; after
    // that a new texture leaves it alone.
    if (!m_blendFuncSet) {
        m_blendFunc = (texture == nullptr || texture->hasPremultipliedAlpha()) ? BlendFunc::alphaPremultiplied()
                                                                             : BlendFunc::alphaNonPremultiplied();
    }
    // An empty rectangle grows to the whole texture. One already set is kept, and its coordinates
    // are recomputed against the new texture's size.
    if (texture != nullptr && m_rect.size.width <= 0 && m_rect.size.height <= 0) {
        setTextureRect(Rect(Point(), texture->getContentSize()));
    } else {
        updateQuad();
    }
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// The content size becomes the untrimmed size, so anchoring does not shift between frames trimmed
// by different amounts. The offset is left as it was.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    m_untrimmedSize = untrimmedSize;
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    // The offset is stored before the rectangle is set, because setTextureRect() ends in
    // updateQuad(), which reads it.
    m_unflippedOffset = frame->getOffset();
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Compares values, not frame objects, so a different frame with the same texture, rectangle,
// rotation and offset also counts. Flipping has no effect, as the stored offset is the unflipped
// one.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (frame == nullptr) return false;
    return frame->getTexture() == m_texture.get() && frame->getRect() == m_rect &&
           frame->isRotated() == m_rectRotated && frame->getOffset() == m_unflippedOffset;
}

SpriteFrame* Sprite::displayFrame() const {
    if (m_texture == nullptr) return nullptr;
    return SpriteFrame::createWithTexture(m_texture, m_rect, m_rectRotated, m_unflippedOffset, getContentSize());
}

void Sprite::setFlipX(bool flip) {
    if (m_flipX == flip) return;
    m_flipX = flip;
    updateQuad();
}

void Sprite::setFlipY(bool flip) {
    if (m_flipY == flip) return;
    m_flipY = flip;
    updateQuad();
}

void Sprite::updateQuad() {
    // Positions: the trimmed rectangle inside the untrimmed content rectangle.
    const Size& content = m_untrimmedSize;
    // Offset is measured between the two centres. Content 100 wide, a rectangle 60 wide and an
    // offset of 10 give x from 30 to 90; flipped, the offset is -10 and x runs from 10 to 70, the
    // exact mirror image.
    Point offset = m_unflippedOffset;
    if (m_flipX) offset.x = -offset.x;
    if (m_flipY) offset.y = -offset.y;
    const float x1 = offset.x + (content.width - m_rect.size.width) * 0.5f;
    const float y1 = offset.y + (content.height - m_rect.size.height) * 0.5f;
    const float x2 = x1 + m_rect.size.width;
    const float y2 = y1 + m_rect.size.height;
    m_quad.bl.vertices = {x1, y1, 0};
    m_quad.br.vertices = {x2, y1, 0};
    m_quad.tl.vertices = {x1, y2, 0};
    m_quad.tr.vertices = {x2, y2, 0};

    if (m_texture == nullptr) return;
    // Texture coordinates: v = 0 is the texture's top row.
    const float atlasW = float(m_texture->getPixelsWide());
    const float atlasH = float(m_texture->getPixelsHigh());
    const Size points = m_texture->getContentSize();
    // The rectangle is in points and the atlas in pixels: a 512-pixel texture with a content width
    // of 256 points gives a factor of 2.
    const float sx = points.width > 0 ? atlasW / points.width : 1.0f;
    const float sy = points.height > 0 ? atlasH / points.height : 1.0f;
    const float px = m_rect.origin.x * sx, py = m_rect.origin.y * sy;
    const float pw = m_rect.size.width * sx, ph = m_rect.size.height * sy;
    Tex2F tl, bl, tr, br;
    if (m_rectRotated) {
        // Stored turned 90 degrees clockwise: the image's left column is the atlas's top row.
        const float left = px / atlasW, right = (px + ph) / atlasW;
        const float top = py / atlasH, bottom = (py + pw) / atlasH;
        bl = {left, top};
        tl = {right, top};
        br = {left, bottom};
        tr = {right, bottom};
    } else {
        const float left = px / atlasW, right = (px + pw) / atlasW;
        const float top = py / atlasH, bottom = (py + ph) / atlasH;
        tl = {left, top};
        bl = {left, bottom};
        tr = {right, top};
        br = {right, bottom};
    }
    // Flipping swaps texture coordinates between corners and leaves the positions alone. The
    // corners are named for the upright image, so this also holds for a rotated rectangle.
    if (m_flipX) {
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (m_flipY) {
        std::swap(tl, bl);
        std::swap(tr, br);
    }
    m_quad.tl.texCoords = tl;
    m_quad.bl.texCoords = bl;
    m_quad.tr.texCoords = tr;
    m_quad.br.texCoords = br;
}

// Matches the blend function chosen in setTexture(): premultiplied textures, and no texture, need
// the colour scaled by opacity. Adding 127 rounds to nearest, so 201 at opacity 128 gives 25855 /
// 255 = 101, where plain division would give 100.
Color4B Sprite::quadColor() const {
    const Color3B& c = getDisplayedColor();
    const unsigned o = getDisplayedOpacity();
    if (m_texture == nullptr || m_texture->hasPremultipliedAlpha()) {
        return Color4B(static_cast<std::uint8_t>((c.r * o + 127) / 255), static_cast<std::uint8_t>((c.g * o + 127) / 255),
                       static_cast<std::uint8_t>((c.b * o + 127) / 255), static_cast<std::uint8_t>(o));
    }
    return Color4B(c, static_cast<std::uint8_t>(o));
}

// Colour is refreshed on each draw, so a change of displayed colour or opacity needs no
// updateQuad(). The renderer copies the transformed corners into its batch, so the quad may change
// right after the call.
void Sprite::draw() {
    if (m_texture == nullptr || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    const Color4B color = quadColor();
    m_quad.tl.colors = m_quad.bl.colors = m_quad.tr.colors = m_quad.br.colors = color;
    Renderer::getInstance()->drawQuads(m_texture, &m_quad, 1, m_blendFunc, getDrawTransform());
}

} // namespace engine
