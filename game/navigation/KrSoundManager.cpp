/*
 * Plays music and effects by looking names up in a configured map, with the stored sound flag
 * deciding whether a sound starts. Until loadConfig has filled the map, lookups give null and the
 * play calls do nothing. Focus events from the application and the toggle's calls to setEnabled
 * meet in the same start and stop functions.
 */
#include "game/navigation/KrSoundManager.h"

#include "app/KrApplication.h"
#include "engine/base/String.h"
#include "engine/media/SimpleAudioEngine.h"
#include "game/play/KrGlobalData.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/services/wrAudioPlayer.h"

#include <cstdlib>
#include <string>

namespace kerrow {

KrSoundManager* KrSoundManager::getInstance() {
    static KrSoundManager instance;
    return &instance;
}

KrSoundManager::KrSoundManager() : m_sounds(engine::Dictionary::create()) {
    KrApplication::getInstance()->addDelegate(this);
    // No delegate is set during construction, so a switch-off here reaches a screen only through
    // the stored flag.
    checkAudioPlayer();
}

KrSoundManager::~KrSoundManager() { KrApplication::getInstance()->removeDelegate(this); }

bool KrSoundManager::loadConfig(const char* path) {
    if (path == nullptr) return false;
    auto* config = engine::objectCast<engine::Dictionary>(wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(nullptr, path));
    if (config == nullptr || config->empty()) return false;
    // The old map is cleared only once the new one is known to be non-empty; an object without
    // string values still counts as loaded and leaves the map empty.
    m_sounds->removeAllObjects();
    for (const engine::Dictionary::Entry& entry : *config) {
        if (engine::objectCast<engine::String>(entry.value) != nullptr) m_sounds->setObject(entry.value, entry.stringKey);
    }
    return true;
}

const char* KrSoundManager::getSoundPath(const char* name) const {
    if (name == nullptr) return nullptr;
    auto* file = engine::objectCast<engine::String>(m_sounds->objectForKey(name));
    return file != nullptr ? file->getCString() : nullptr;
}

bool KrSoundManager::getEnabled() const { return KrGlobalData::getSoundOn(); }

void KrSoundManager::setEnabled(bool on) {
    if (on == getEnabled()) return;
    // The flag has to be stored first, because playBackgroundMusic reads it again and would return
    // at once.
    KrGlobalData::setSoundOn(on);
    if (on) {
        playBackgroundMusic(true);
    } else {
        stopBackgroundMusic();
    }
}

void KrSoundManager::playBackgroundMusic(bool loop) {
    if (!getEnabled()) return;
    const char* file = getSoundPath("background");
    if (file == nullptr) return;
    engine::SimpleAudioEngine::getInstance()->playBackgroundMusic(file, loop, "background");
}

void KrSoundManager::stopBackgroundMusic() {
    engine::SimpleAudioEngine::getInstance()->stopBackgroundMusic(false);
    engine::SimpleAudioEngine::end();
}

void KrSoundManager::playEffect(const char* name) {
    if (!getEnabled()) return;
    const char* file = getSoundPath(name);
    if (file == nullptr) return;
    engine::SimpleAudioEngine::getInstance()->playEffect(file, false, name);
}

void KrSoundManager::playRandomEffect(const char* name, int count) {
    if (name == nullptr || count < 1) return;
    // lrand48() is never negative, so the suffix runs from 0 to count - 1: "hit" with a count of 3
    // gives "hit0", "hit1" or "hit2", and each needs its own entry in the configuration.
    const std::string chosen = std::string(name) + std::to_string(lrand48() % count);
    playEffect(chosen.c_str());
}

bool KrSoundManager::checkAudioPlayer() {
    if (!wrenlib::wrAudioPlayer::isActive()) return false;
    // This stores the flag as off, so the music does not come back by itself on a later focus
    // gain. The delegate is told even when the flag was already off.
    setEnabled(false);
    if (m_delegate != nullptr) m_delegate->onDisabledByAudioPlayer(this);
    return true;
}

void KrSoundManager::applicationWillResignActive() { stopBackgroundMusic(); }

void KrSoundManager::applicationDidBecomeActive() {
    if (checkAudioPlayer()) return;
    playBackgroundMusic(true);
}

} // namespace kerrow
