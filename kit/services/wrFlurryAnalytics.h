#pragma once

#include "engine/base/Dictionary.h"

namespace wrenlib {

// Named analytics events with optional parameters (a dictionary of boxed strings).
class wrFlurryAnalytics {
public:
    virtual void logEvent(const char* name) = 0;
    virtual void logEvent(const char* name, engine::Dictionary* parameters) = 0;
    virtual void logEvent(const char* name, bool timed) = 0;
    virtual void logEvent(const char* name, engine::Dictionary* parameters, bool timed) = 0;
    // Ends a timed event; the parameters are not passed on.
    virtual void endTimedEvent(const char* name, engine::Dictionary* parameters) = 0;

protected:
    ~wrFlurryAnalytics() = default;
};

} // namespace wrenlib
