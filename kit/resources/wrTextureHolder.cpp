/*
 * Keeps a texture and gathers the sprite frames of its sheet. The texture has to be stored before
 * the frames are looked up, because the sheet's path is derived from the key the texture cache has
 * for it. A step of that look-up that finds nothing ends it quietly, and the holder stays valid
 * without frames.
 */
#include "kit/resources/wrTextureHolder.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/data/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "kit/coding/wrString.h"

namespace wrenlib {

wrTextureHolder* wrTextureHolder::create(engine::Texture2D* texture) {
    auto* holder = new wrTextureHolder();
    if (!holder->init(texture)) {
        delete holder;
        return nullptr;
    }
    holder->autorelease();
    return holder;
}

bool wrTextureHolder::init(engine::Texture2D* texture) {
    if (texture == nullptr) return false;
    m_texture = texture;
    loadSpriteFrames();
    return true;
}

void wrTextureHolder::loadSpriteFrames() {
    const std::string key = engine::TextureCache::getInstance()->getKeyForTexture(m_texture);
    if (key.empty()) return;
    // Only the extension changes: the key "ui/menu.png" leads to "ui/menu.plist".
    engine::String* sheetPath = wrString::getStringByAppendingPathExtension(
        wrString::getStringByDeletingPathExtension(engine::String::create(key)),
        engine::String::create("plist"));
    engine::Dictionary* sheet = engine::PropertyList::dictionaryFromFile(sheetPath->getString());
    if (sheet == nullptr) return;
    // Created only once a sheet was read, so null means no sheet, while an empty array means a
    // sheet that gave no frames.
    m_spriteFrames = engine::Array::create();
    auto* frames = engine::objectCast<engine::Dictionary>(sheet->objectForKey("frames"));
    if (frames == nullptr || frames->keyType() != engine::Dictionary::KeyType::String) return;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const auto& entry : *frames) {
        engine::SpriteFrame* frame = cache->spriteFrameByName(entry.stringKey);
        if (frame == nullptr) {
            // A frame missing from the cache makes it read the whole sheet against this texture,
            // and the look-up is then repeated.
            cache->addSpriteFramesWithFile(sheetPath->getString(), m_texture);
            frame = cache->spriteFrameByName(entry.stringKey);
        }
        if (frame != nullptr) m_spriteFrames->addObject(frame);
    }
}

}  // namespace wrenlib
