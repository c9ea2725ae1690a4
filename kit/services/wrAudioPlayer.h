#pragma once

namespace wrenlib {

// The device's other audio players, as the host sees them.
class wrAudioPlayer {
public:
    // True when another audio player of the device is playing; false when the host says no or
    // cannot be asked.
    static bool isActive();
};

} // namespace wrenlib
