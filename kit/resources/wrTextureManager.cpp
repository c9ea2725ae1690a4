/*
 * Keeps texture sets by name and runs their background loads one after another. A request either
 * becomes m_current or waits in m_queue; the running set reports back through
 * loadingWasFinished(), which frees the slot, tells the delegate and starts the next set. Delegate
 * calls may re-enter the manager, so the slot is updated before each of those calls and sets in
 * use are held by a Retained.
 */
#include "kit/resources/wrTextureManager.h"

#include "engine/base/String.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/resources/wrTextureManagerDelegate.h"
#include "kit/resources/wrTextureSetInfo.h"

namespace wrenlib {

wrTextureManager* wrTextureManager::sharedTextureManager() {
    static wrTextureManager instance;
    return &instance;
}

wrTextureManager::wrTextureManager() {
    m_sets = new engine::Dictionary();
    // Drops the reference that came with new; the Retained member holds its own.
    m_sets->release();
    m_queue = new engine::Array();
    m_queue->release();
}

wrTextureManager::~wrTextureManager() = default;

bool wrTextureManager::addTextureSetsFromFile(const char* path) {
    if (!parseJsonData(path)) return false;
    if (m_delegate != nullptr) m_delegate->textureSetsWereAddedFromFile(path, this);
    return true;
}

bool wrTextureManager::parseJsonData(const char* path) {
    if (path == nullptr) return false;
    auto* root =
        engine::objectCast<engine::Dictionary>(wrKeyedArchiver::unarchiveObjectWithFile(nullptr, path));
    if (root == nullptr) return false;
    auto* sets = engine::objectCast<engine::Dictionary>(root->objectForKey("sets_of_textures"));
    if (sets == nullptr || sets->keyType() != engine::Dictionary::KeyType::String) return true;
    for (const auto& entry : *sets) {
        // A value that is not an array casts to null and gives a set without images, which
        // finishes as soon as it is loaded.
        wrTextureSetInfo* info = wrTextureSetInfo::create(engine::String::create(entry.stringKey),
                                                          engine::objectCast<engine::Array>(entry.value));
        // Replaces a set of the same name. If the old one is loading or queued, m_current or
        // m_queue still holds it and its load goes on.
        m_sets->setObject(wrTextureSet::create(info), entry.stringKey);
    }
    return true;
}

void wrTextureManager::addTextureSet(wrTextureSet* set) {
    if (set == nullptr || set->getInfo()->getKey() == nullptr) return;
    const char* name = set->getInfo()->getKey();
    // The first set keeps the name here, whereas parseJsonData() replaces it.
    if (m_sets->objectForKey(name) != nullptr) return;
    m_sets->setObject(set, name);
}

void wrTextureManager::removeTextureSet(const char* name) {
    if (name != nullptr) m_sets->removeObjectForKey(name);
}

wrTextureSet* wrTextureManager::getTextureSet(const char* name) const {
    if (name == nullptr) return nullptr;
    return engine::objectCast<wrTextureSet>(m_sets->objectForKey(name));
}

bool wrTextureManager::containsTextureSet(const char* name) const {
    return getTextureSet(name) != nullptr;
}

// True from the moment a load starts, since the set raises its flag before its images arrive; the
// delegate's finished call marks the end of a background load.
bool wrTextureManager::isTextureSetLoaded(const char* name) const {
    wrTextureSet* set = getTextureSet(name);
    return set != nullptr && set->isLoaded();
}

void wrTextureManager::loadTextureSetSync(const char* name) {
    // Held for the whole call, as the delegate may remove the set from the manager while it is
    // being told.
    engine::Retained<wrTextureSet> set = getTextureSet(name);
    if (!set) return;
    if (m_delegate != nullptr) m_delegate->textureSetLoadingWillBeStarted(name, this);
    // The result is not needed: a set that is already loaded gets the same pair of notifications.
    set->loadSync();
    if (m_delegate != nullptr) m_delegate->textureSetLoadingWasFinished(name, this);
}

void wrTextureManager::loadTextureSetAsync(const char* name) {
    wrTextureSet* set = getTextureSet(name);
    if (set == nullptr) return;
    // Also while the same set is loading: it then waits and finishes at once when its turn comes.
    if (m_current) {
        // With A loading, requests for B and C leave the queue as B, C; B starts when A finishes.
        m_queue->addObject(set);
        return;
    }
    startAsync(set);
}

void wrTextureManager::startAsync(wrTextureSet* set) {
    // Taken before the delegate is told, so that a load it asks for in that call is queued and
    // does not start beside this one.
    m_current = set;
    if (m_delegate != nullptr) m_delegate->textureSetLoadingWillBeStarted(set->getInfo()->getKey(), this);
    // An already loaded set refuses and reports nothing, so its turn is ended here; otherwise the
    // queue would stand still behind it.
    if (!set->loadAsync(this)) loadingWasFinished(set);
}

void wrTextureManager::loadingWasFinished(wrTextureSet* set) {
    if (set == nullptr || set != m_current.get()) return;
    engine::Retained<wrTextureSet> finished = set;
    // Freed before the delegate is told, so that a load requested in that call can start at once.
    m_current.reset();
    if (m_delegate != nullptr) m_delegate->textureSetLoadingWasFinished(finished->getInfo()->getKey(), this);
    if (m_current || m_queue->empty()) return;  // the delegate may have started another load
    // Retained before it leaves the queue, which may hold the last reference to it.
    engine::Retained<wrTextureSet> next = static_cast<wrTextureSet*>(m_queue->firstObject());
    m_queue->removeObjectAtIndex(0);
    startAsync(next);
}

void wrTextureManager::textureWasNotLoaded(engine::String* path, wrTextureSet* set) {
    if (m_delegate != nullptr && set != nullptr && path != nullptr) {
        m_delegate->textureSetTextureWasNotLoaded(set->getInfo()->getKey(), path->getCString(), this);
    }
}

void wrTextureManager::unloadTextureSet(const char* name) {
    if (wrTextureSet* set = getTextureSet(name)) set->unload();
}

void wrTextureManager::unloadAllTextureSets() {
    for (const auto& entry : *m_sets) static_cast<wrTextureSet*>(entry.value)->unload();
}

// Unloading comes first because a set that is also held elsewhere, such as in the queue, would
// otherwise keep its textures after being forgotten.
void wrTextureManager::clearAllTextureSets() {
    unloadAllTextureSets();
    m_sets->removeAllObjects();
}

}  // namespace wrenlib
