#pragma once

namespace wrenlib {

// The TestFlight session of test builds, through the host's Java class wrTestFlight.
class wrTestFlight {
public:
    wrTestFlight() = delete;
    static void startSession(const char* token);
};

} // namespace wrenlib
