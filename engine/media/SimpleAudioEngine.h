#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

// Background music and sound effects on SDL_mixer. Paths go through FileUtils. The audio device
// opens on first use and end() closes it again (the next call reopens it). When no device can
// be opened every call is a silent no-op (ids 0, nothing playing). Volumes are 0..1.
class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();
    // Closes the audio device and frees every loaded sound.
    static void end();

    // What the call listener is told: "music", "effect" or "stop"; the sound's name (the one the
    // caller gave, else the file's last path component); the file as given; whether it loops.
    using CallListener =
        std::function<void(const char* call, const std::string& name, const std::string& file, bool loop)>;
    // Told of every play and stop call, also when no audio device is open; empty to stop.
    void setCallListener(CallListener listener) { m_listener = std::move(listener); }

    // Background music: one stream at a time. name is the sound's name for the call listener.
    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false, const std::string& name = {});
    // Stops the music; releaseData also frees the loaded stream.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic() const { return true; }
    // True while music plays and is not paused.
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // Effects: each play gets a new id (never 0) that stays valid until the effect ends.
    unsigned playEffect(const std::string& path, bool loop = false, const std::string& name = {});
    void pauseEffect(unsigned id);
    void pauseAllEffects();
    void resumeEffect(unsigned id);
    void resumeAllEffects();
    void stopEffect(unsigned id);
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    // Stops the effect's playing instances and frees its data.
    void unloadEffect(const std::string& path);
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);

    // State for hosts and tests.
    bool isAudioOpen() const { return m_open; }
    // Full path of the music that is playing or paused; empty when none.
    std::string currentMusicPath() const;
    // Full path of the loaded music stream (playing or not); empty when none is loaded.
    const std::string& loadedMusicPath() const { return m_musicPath; }
    // Number of effects currently playing (paused ones included).
    int playingEffectCount() const;
    bool isEffectPlaying(unsigned id) const;
    std::size_t loadedEffectCount() const { return m_chunks.size(); }

private:
    SimpleAudioEngine() = default;
    bool open();
    void close();
    Mix_Music* loadMusic(const std::string& fullPath);
    Mix_Chunk* loadChunk(const std::string& fullPath);
    int channelOf(unsigned id) const;

    bool m_open = false;
    bool m_openFailed = false;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    std::string m_musicPath;
    Mix_Music* m_music = nullptr;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::vector<unsigned> m_channelIds; // effect id playing on each channel (0: none)
    unsigned m_nextId = 1;
    CallListener m_listener;
    std::string m_musicName; // of the last music played (for the listener's "stop")
    std::string m_musicFile;
};

} // namespace engine
