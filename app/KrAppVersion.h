#pragma once

namespace engine {
class String;
}

namespace kerrow {

// The application's version as the host reports it.
class KrAppVersion {
public:
    // Same as getAppVersion().
    static engine::String* appVersion();
    // Autoreleased; null when the host cannot be asked or gives no version.
    static engine::String* getAppVersion();
};

} // namespace kerrow
