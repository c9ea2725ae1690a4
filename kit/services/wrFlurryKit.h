#pragma once

namespace wrenlib {

class wrFlurryAnalytics;

// The Flurry session, through the host's Java class wrFlurry.
class wrFlurryKit {
public:
    wrFlurryKit() = delete;

    static void startSession(const char* apiKey);
    static void setDebugLogEnabled(bool enabled);
    static void setEventLoggingEnabled(bool enabled);
    static void setSessionContinueSeconds(int seconds);
    // Without meaning on this platform.
    static void setSessionReportsOnCloseEnabled(bool enabled) {}
    static void setSessionReportsOnPauseEnabled(bool enabled) {}
    // The one process-wide wrFlurryAnalyticsImpl.
    static wrFlurryAnalytics* getAnalytics();
};

} // namespace wrenlib
