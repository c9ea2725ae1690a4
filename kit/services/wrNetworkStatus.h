#pragma once

namespace wrenlib {

// Whether the device is online, as the host's Java class wrNetworkStatus reports it.
class wrNetworkStatus {
public:
    wrNetworkStatus() = delete;
    // False when the host reports no connection or cannot be asked.
    static bool getInternetConnected();
};

} // namespace wrenlib
