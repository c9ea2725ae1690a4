/*
 * Plays one music track and up to 32 simultaneous effects through SDL_mixer. The device opens
 * lazily: play and preload calls go through open(), and the other calls leave the mixer alone
 * until that has succeeded. Effects stay cached by full path until they are unloaded or the engine
 * closes, while a single music is held at a time. Callers address a playing effect by an id, which
 * m_channelIds ties to its mixer channel. The listener is told of music starts and stops and of
 * effect starts before the device is touched, so it hears of them even without sound.
 */
#include "engine/media/SimpleAudioEngine.h"

#include "engine/data/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace engine {

namespace {

// Sizes both the mixer's channel pool and m_channelIds, so that a channel number can index the
// table directly.
constexpr int kChannels = 32;

// The added 0.5 makes the cast round to nearest: 0.7 of MIX_MAX_VOLUME (128) is 89.6, which
// becomes 90.
int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

std::string fullPath(const std::string& path) { return FileUtils::getInstance()->fullPathForFilename(path); }

} // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    static SimpleAudioEngine* instance = new SimpleAudioEngine();
    return instance;
}

// Closes the audio but keeps the object: volumes, listener and the id counter survive, and the
// next play opens the device again.
void SimpleAudioEngine::end() { getInstance()->close(); }

bool SimpleAudioEngine::open() {
    if (m_open) return true;
    // A failed attempt is remembered, so later sounds give up at once instead of trying the device
    // each time. close() clears the mark.
    if (m_openFailed) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_openFailed = true;
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_openFailed = true;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // Zero means that no effect id is tied to the channel; playEffect never hands it out.
    m_channelIds.assign(kChannels, 0);
    // Volumes set while the device was closed were only stored, so they are applied now.
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    Mix_Volume(-1, mixerVolume(m_effectsVolume));
    m_open = true;
    return true;
}

// The order matters: playback halts before the chunks and music it reads are freed, and those go
// before the mixer itself shuts down. After a failed open() there is nothing to halt or close, and
// the call just resets the state.
void SimpleAudioEngine::close() {
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& entry : m_chunks) Mix_FreeChunk(entry.second);
    m_chunks.clear();
    if (m_music != nullptr) Mix_FreeMusic(m_music);
    m_music = nullptr;
    m_musicPath.clear();
    m_channelIds.clear();
    if (m_open) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m_open = false;
    m_openFailed = false;
}

// Expects a full path. The new file is loaded before the old one is released, so a failed load
// leaves the current track playing. Loading a different track, even as a preload, stops the
// current one.
Mix_Music* SimpleAudioEngine::loadMusic(const std::string& path) {
    if (m_music != nullptr && m_musicPath == path) return m_music;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) return nullptr;
    if (m_music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
    }
    m_music = music;
    m_musicPath = path;
    return m_music;
}

// A failed load is not cached, so the next request for that path tries the file again.
Mix_Chunk* SimpleAudioEngine::loadChunk(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) return nullptr;
    m_chunks.emplace(path, chunk);
    return chunk;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (open()) loadMusic(fullPath(path));
}

namespace {
// A given name wins; otherwise the part after the last slash is used, so "sounds/hit.ogg" becomes
// "hit.ogg".
std::string soundName(const std::string& name, const std::string& path) {
    if (!name.empty()) return name;
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

void SimpleAudioEngine::playBackgroundMusic(const std::string& path, bool loop, const std::string& name) {
    // Kept even when nothing can be played, because stopBackgroundMusic reports the same name and
    // file to the listener.
    m_musicName = soundName(name, path);
    m_musicFile = path;
    if (m_listener) m_listener("music", m_musicName, m_musicFile, loop);
    if (!open()) return;
    Mix_Music* music = loadMusic(fullPath(path));
    if (music == nullptr) return;
    // SDL_mixer repeats forever on -1 and plays once on 0.
    Mix_PlayMusic(music, loop ? -1 : 0);
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (m_listener) m_listener("stop", m_musicName, m_musicFile, false);
    if (!m_open) return;
    Mix_HaltMusic();
    // Without releaseData the music stays loaded, and playing the same path again skips the load.
    if (releaseData && m_music != nullptr) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
        m_musicPath.clear();
    }
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    if (m_open) Mix_PauseMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (m_open) Mix_ResumeMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    if (m_open && Mix_PlayingMusic()) Mix_RewindMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const {
    return m_open && m_music != nullptr && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

// Unlike isBackgroundMusicPlaying, this still answers for a paused track, which SDL_mixer counts
// as playing. The result is the resolved path, not the one the caller passed.
std::string SimpleAudioEngine::currentMusicPath() const {
    return m_open && m_music != nullptr && Mix_PlayingMusic() != 0 ? m_musicPath : std::string();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_open) Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

unsigned SimpleAudioEngine::playEffect(const std::string& path, bool loop, const std::string& name) {
    if (m_listener) m_listener("effect", soundName(name, path), path, loop);
    if (!open()) return 0;
    Mix_Chunk* chunk = loadChunk(fullPath(path));
    if (chunk == nullptr) return 0;
    // Channel -1 asks for any free channel. When all are busy the call returns -1, and the effect
    // is dropped with id 0.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(m_channelIds.size())) return 0;
    const unsigned id = m_nextId++;
    // When the counter wraps around, 0 is skipped because it stands for no effect.
    if (m_nextId == 0) m_nextId = 1;
    // Overwrites the id of whatever ended on this channel. If effect 5 finished on channel 3 and
    // effect 9 takes it over, pauseEffect(5) finds no channel and cannot touch effect 9.
    m_channelIds[channel] = id;
    return id;
}

// Gives the channel an effect occupies, or -1. Mix_Playing also counts paused channels, which is
// what lets resumeEffect find a paused effect.
int SimpleAudioEngine::channelOf(unsigned id) const {
    if (!m_open || id == 0) return -1;
    const auto it = std::find(m_channelIds.begin(), m_channelIds.end(), id);
    if (it == m_channelIds.end()) return -1;
    const int channel = static_cast<int>(it - m_channelIds.begin());
    // The channel may have finished and been reused by nothing yet: only a playing channel counts.
    return Mix_Playing(channel) ? channel : -1;
}

bool SimpleAudioEngine::isEffectPlaying(unsigned id) const { return channelOf(id) >= 0; }

int SimpleAudioEngine::playingEffectCount() const { return m_open ? Mix_Playing(-1) : 0; }

void SimpleAudioEngine::pauseEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Pause(channel);
}

void SimpleAudioEngine::pauseAllEffects() {
    if (m_open) Mix_Pause(-1);
}

void SimpleAudioEngine::resumeEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Resume(channel);
}

void SimpleAudioEngine::resumeAllEffects() {
    if (m_open) Mix_Resume(-1);
}

void SimpleAudioEngine::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    m_channelIds[channel] = 0;
}

void SimpleAudioEngine::stopAllEffects() {
    if (!m_open) return;
    Mix_HaltChannel(-1);
    std::fill(m_channelIds.begin(), m_channelIds.end(), 0u);
}

void SimpleAudioEngine::preloadEffect(const std::string& path) {
    if (open()) loadChunk(fullPath(path));
}

void SimpleAudioEngine::unloadEffect(const std::string& path) {
    auto it = m_chunks.find(fullPath(path));
    if (it == m_chunks.end()) return;
    // The chunk must not be freed under a channel still using it. Mix_GetChunk reports the last
    // chunk a channel played even after it ended, so ids of finished plays are cleared too.
    for (int channel = 0; channel < static_cast<int>(m_channelIds.size()); ++channel) {
        if (Mix_GetChunk(channel) == it->second) {
            Mix_HaltChannel(channel);
            m_channelIds[channel] = 0;
        }
    }
    Mix_FreeChunk(it->second);
    m_chunks.erase(it);
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Channel -1 sets every channel, so the volume reaches effects already playing as well as
    // later ones.
    if (m_open) Mix_Volume(-1, mixerVolume(m_effectsVolume));
}

} // namespace engine
