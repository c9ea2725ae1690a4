#pragma once

namespace kerrow {

class KrSoundManager;

// Told when the sound manager switched the game's sound off because another audio player of the
// device is playing; the screen that shows the sound toggle updates it.
class KrSoundManagerDelegate {
public:
    virtual void onDisabledByAudioPlayer(KrSoundManager* manager) = 0;

protected:
    ~KrSoundManagerDelegate() = default;
};

} // namespace kerrow
