#pragma once

#include <cstdint>

namespace wrenlib {

class wrPromptListener;

// Everything the rating logic needs from outside: thresholds, clock, version, storage, network
// state, the prompt and the store. Times are whole seconds since the epoch, in 64 bits; stored
// integers are 64 bits too.
class wrRateUsHandler {
public:
    virtual float getDaysUntilPrompt() = 0;
    virtual int getUsesUntilPrompt() = 0;
    virtual int getSignificantEventsUntilPrompt() = 0;
    virtual float getDaysBeforeReminding() = 0;
    // The application's version text; null or empty when unknown.
    virtual const char* getAppVersion() = 0;
    virtual std::int64_t getTimeSinceEpoch() = 0;
    virtual bool isNetworkAvailable() = 0;
    // Shows the prompt, which reports the chosen button to the listener; true when it is shown.
    virtual bool showPrompt(wrPromptListener* listener) = 0;
    virtual bool openStore() = 0;
    virtual void setIntForKey(std::int64_t value, const char* key) = 0;
    // 0 when the key holds no number.
    virtual std::int64_t getIntForKey(const char* key) = 0;
    virtual void setStringForKey(const char* value, const char* key) = 0;
    // The empty text when the key holds no text; valid until the next write.
    virtual const char* getStringForKey(const char* key) = 0;

protected:
    ~wrRateUsHandler() = default;
};

} // namespace wrenlib
