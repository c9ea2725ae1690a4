#pragma once

#include "app/KrApplicationDelegate.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "game/navigation/KrSoundManagerDelegate.h"

namespace kerrow {

// The game's music and effects, addressed by name through the sound configuration (name -> file
// path). The persistent sound flag (KrGlobalData) governs everything. Follows the host
// activity's focus: the music stops on focus loss and starts again on focus gain, unless another
// audio player is active, which switches the game's sound off. Created on first use (it then
// registers as an application delegate), kept to the end of the process. GL thread only.
class KrSoundManager : public engine::Object, public KrApplicationDelegate {
public:
    static KrSoundManager* getInstance();

    // Borrowed; the delegate clears itself when it leaves the stage.
    virtual KrSoundManagerDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(KrSoundManagerDelegate* delegate) { m_delegate = delegate; }
    // Stops the music; the flag stays.
    void applicationWillResignActive() override;
    // Starts the music again (when enabled), unless an outside audio player is active.
    void applicationDidBecomeActive() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    // Reads the configuration: a JSON object of name -> file path (values that are not strings
    // are skipped). False, with the map left as it was, when the file gives no non-empty object.
    bool loadConfig(const char* path);

    // The persisted sound flag.
    bool getEnabled() const;
    // Stores the flag and starts (on) or stops (off) the music; nothing when it is unchanged.
    void setEnabled(bool on);

    // The "background" music; nothing when disabled.
    void playBackgroundMusic(bool loop);
    // Stops the music (keeping its data) and shuts the audio engine down.
    void stopBackgroundMusic();
    // The named effect once; nothing when disabled or when the name is not configured.
    void playEffect(const char* name);
    // The effect name + (lrand48() % count); nothing for a count below 1.
    void playRandomEffect(const char* name, int count);
    // When another audio player is active: switches the sound off, tells the delegate, true.
    bool checkAudioPlayer();

    // The file configured for the name; null when none.
    const char* getSoundPath(const char* name) const;

    ~KrSoundManager() override;

protected:
    KrSoundManager();

private:
    engine::Retained<engine::Dictionary> m_sounds;
    KrSoundManagerDelegate* m_delegate = nullptr;
};

} // namespace kerrow
