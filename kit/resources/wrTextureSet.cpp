/*
 * Loads a group of images at once or through the texture cache's background loader. A background
 * load lists the awaited full paths in m_pending and the order of requests in m_requested; each
 * call-back takes one entry off both, and the load is finished when m_pending is empty. Unloading
 * does not cancel requests, it only raises m_load so that late arrivals are recognised and
 * dropped.
 */
#include "kit/resources/wrTextureSet.h"

#include "engine/base/Selectors.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "kit/resources/wrTextureHolder.h"
#include "kit/resources/wrTextureSetDelegate.h"

namespace wrenlib {

wrTextureSet* wrTextureSet::create(wrTextureSetInfo* info) {
    auto* set = new wrTextureSet();
    if (!set->init(info)) {
        delete set;
        return nullptr;
    }
    set->autorelease();
    return set;
}

// The info is required because both loads read its file names without checking it.
bool wrTextureSet::init(wrTextureSetInfo* info) {
    if (info == nullptr) return false;
    m_info = info;
    m_holders = engine::Array::create();
    m_pending = engine::Array::create();
    return true;
}

bool wrTextureSet::loadSync() {
    if (m_loaded) return false;
    // Set even if no image can be read, so another load is refused until unload().
    m_loaded = true;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (engine::Object* element : *m_info->getFilenames()) {
        engine::Texture2D* texture = cache->addImage(static_cast<engine::String*>(element)->getString());
        if (texture != nullptr) m_holders->addObject(wrTextureHolder::create(texture));
    }
    return true;
}

bool wrTextureSet::loadAsync(wrTextureSetDelegate* delegate) {
    if (m_loaded) return false;
    m_loaded = true;
    m_delegate = delegate;
    if (m_delegate != nullptr) m_delegate->loadingWillBeStarted(this);
    engine::Array* filenames = m_info->getFilenames();
    if (filenames->empty()) {
        wrTextureSetDelegate* told = m_delegate;
        m_delegate = nullptr;
        if (told != nullptr) told->loadingWasFinished(this);
        return true;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (engine::Object* element : *filenames) {
        // All paths are listed before the first request. If the cache called back during the
        // request for the first of two images and only that one were listed, the set would report
        // finished with the second still to come.
        m_pending->addObject(engine::String::create(
            files->fullPathForFilename(static_cast<engine::String*>(element)->getString())));
    }
    // Keeps the set alive while the cache calls back, whatever the caller does with it.
    engine::Retained<wrTextureSet> keep(this);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (engine::Object* element : *filenames) {
        const std::string& name = static_cast<engine::String*>(element)->getString();
        // Recorded before the request, so that a call-back made from inside addImageAsync()
        // already finds its entry at the front.
        m_requested.push_back(Request{files->fullPathForFilename(name), m_load});
        cache->addImageAsync(name, this, callfuncO_selector(wrTextureSet::textureWasLoaded));
    }
    return true;
}

void wrTextureSet::unload() {
    m_holders->removeAllObjects();
    m_loaded = false;
    // An image requested while m_load was 0 arrives to find 1 and is not kept.
    ++m_load;
}

// Takes out a single entry, so a file named twice in the set is awaited twice.
bool wrTextureSet::removePending(const std::string& path) {
    for (std::size_t i = 0; i < m_pending->count(); ++i) {
        if (static_cast<engine::String*>(m_pending->objectAtIndex(i))->getString() == path) {
            m_pending->removeObjectAtIndex(i);
            return true;
        }
    }
    return false;
}

void wrTextureSet::finishIfDone() {
    if (!m_pending->empty()) return;
    wrTextureSetDelegate* told = m_delegate;
    // Cleared before the call, so that a delegate which unloads the set and loads it again from
    // there does not lose its new registration.
    m_delegate = nullptr;
    if (told != nullptr) told->loadingWasFinished(this);
}

void wrTextureSet::textureWasLoaded(engine::Object* object) {
    // The delegate calls below may let go of the last other reference to the set.
    engine::Retained<wrTextureSet> keep(this);
    std::string requested;
    bool keepTexture = true;
    if (!m_requested.empty()) {
        requested = std::move(m_requested.front().path);
        keepTexture = m_requested.front().load == m_load;
        // Popped for failed and dropped images too; otherwise every later call-back would be
        // matched with the wrong request.
        m_requested.pop_front();
    }
    auto* texture = engine::objectCast<engine::Texture2D>(object);
    if (texture == nullptr) {
        // The image could not be read: it will never arrive, so it leaves the pending list and
        // the set goes on without it.
        if (requested.empty() || !removePending(requested)) return;
        if (m_delegate != nullptr) m_delegate->textureWasNotLoaded(engine::String::create(requested), this);
        finishIfDone();
        return;
    }
    std::string path = engine::TextureCache::getInstance()->getKeyForTexture(texture);
    if (path.empty()) path = requested;
    if (!removePending(path)) return;  // loaded for someone else
    // A dropped image is still reported and counted off, so the load comes to its end.
    if (keepTexture) m_holders->addObject(wrTextureHolder::create(texture));
    if (m_delegate != nullptr) m_delegate->textureWasLoaded(engine::String::create(path), this);
    finishIfDone();
}

}  // namespace wrenlib
