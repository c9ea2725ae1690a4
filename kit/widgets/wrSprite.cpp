/*
 * Shows one image inside a node, found by name among the loaded sprite frames or as a file. init()
 * takes the name from the definition and passes it through createSprite() and createSpriteFrame(),
 * with addTexture() as the last resort; if nothing is found, create() returns null. The image is a
 * child sprite that follows the node's size, and the pixel and blend calls are answered from it.
 */
#include "kit/widgets/wrSprite.h"

#include "engine/base/Rect.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/widgets/wrSpriteDef.h"

#include <string>

namespace wrenlib {

namespace {

// The text after the last "/" (the whole text when there is none).
std::string lastPathComponent(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

wrSprite* wrSprite::create(wrSpriteDef* def) {
    auto* sprite = new wrSprite();
    if (!sprite->init(def)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool wrSprite::init(wrSpriteDef* def) {
    if (!wrNode::init(def)) return false;
    if (def == nullptr) return false;
    engine::String* filename = def->getFilename();
    if (filename == nullptr || filename->getString().empty()) return false;

    engine::Sprite* sprite = createSprite(filename->getCString());
    if (sprite == nullptr) return false;
    // Puts the image's lower-left corner on the node's origin, so that equal sizes cover the same
    // area.
    sprite->setAnchorPoint(engine::Point(0, 0));
    sprite->setBlendFunc(def->getBlendFunc());
    sprite->setFlipX(def->getFlipX());
    sprite->setFlipY(def->getFlipY());
    addChild(sprite);

    // Not yet recorded: only the outer node takes the image's size.
    m_imageSize = sprite->getContentSize();
    setContentSize(m_imageSize);
    m_sprite = sprite;
    return true;
}

void wrSprite::setContentSize(const engine::Size& size) {
    wrNode::setContentSize(size);
    // Keeps the image stretched to the node after later size changes.
    if (m_sprite != nullptr) m_sprite->setContentSize(size);
}

engine::Sprite* wrSprite::createSprite(const char* name) {
    engine::SpriteFrame* frame = createSpriteFrame(name);
    return frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

// Tries the localised frame, then the plain frame, then a texture file. For "ui/star.png" the
// plain frame sought is "star.png" while the file is sought by the full path, so a loaded frame of
// that name wins over the file.
engine::SpriteFrame* wrSprite::createSpriteFrame(const char* name) {
    if (name == nullptr || *name == '\0') return nullptr;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    const std::string last = lastPathComponent(name);

    // The localised name is formed as a path; a frame is named by its last component only.
    if (const char* localized = wrLocalizationManager::getInstance()->getLocalizedFilename(last.c_str())) {
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(lastPathComponent(localized))) return frame;
    }
    if (engine::SpriteFrame* frame = cache->spriteFrameByName(last)) return frame;

    engine::Texture2D* texture = addTexture(name);
    if (texture == nullptr) return nullptr;
    // The frame spans the whole texture, so a plain file is used like a frame from the cache.
    return engine::SpriteFrame::createWithTexture(texture, engine::Rect(engine::Point(0, 0), texture->getContentSize()));
}

engine::Texture2D* wrSprite::addTexture(const char* name) {
    if (name == nullptr || *name == '\0') return nullptr;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const char* localized = wrLocalizationManager::getInstance()->getLocalizedFilename(name);
    // The localised file is checked before loading, so a missing translation falls back to the
    // plain name.
    if (localized != nullptr && isFileExist(localized)) return cache->addImage(localized);
    return cache->addImage(name);
}

std::string wrSprite::describeMissingImage(const char* name) {
    // Building a std::string from a null pointer is undefined, so null becomes empty text.
    const std::string text = name != nullptr ? name : "";
    // An existing file means that reading it was the problem, not finding it.
    if (isFileExist(text.c_str())) return "image \"" + text + "\" cannot be read as a texture";
    return "image \"" + text + "\" is neither a file in the search paths nor a sprite frame \"" +
           lastPathComponent(text) + "\"";
}

bool wrSprite::isFileExist(const char* path) {
    return path != nullptr && *path != '\0' && engine::FileUtils::getInstance()->isFileExist(path);
}

int wrSprite::getPixelsWide() const {
    // Measures the texture, not the frame: for a frame cut from a larger sheet this is the sheet's
    // width.
    return m_sprite != nullptr && m_sprite->getTexture() != nullptr ? m_sprite->getTexture()->getPixelsWide() : 0;
}

int wrSprite::getPixelsHigh() const {
    return m_sprite != nullptr && m_sprite->getTexture() != nullptr ? m_sprite->getTexture()->getPixelsHigh() : 0;
}

engine::Size wrSprite::getPixelsSize() const {
    return engine::Size(static_cast<float>(getPixelsWide()), static_cast<float>(getPixelsHigh()));
}

void wrSprite::setBlendFunc(const engine::BlendFunc& blendFunc) {
    // Without a sprite the value is dropped, and getBlendFunc() goes on returning its
    // premultiplied default.
    if (m_sprite != nullptr) m_sprite->setBlendFunc(blendFunc);
}

engine::BlendFunc wrSprite::getBlendFunc() const {
    return m_sprite != nullptr ? m_sprite->getBlendFunc() : engine::BlendFunc::alphaPremultiplied();
}

} // namespace wrenlib
