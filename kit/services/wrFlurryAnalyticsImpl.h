#pragma once

#include "engine/base/String.h"
#include "kit/services/wrFlurryAnalytics.h"

namespace wrenlib {

// Forwards to the host's Java class wrFlurry; parameters travel as formatted JSON text (an empty
// text when there are none).
class wrFlurryAnalyticsImpl : public wrFlurryAnalytics {
public:
    void logEvent(const char* name) override;
    void logEvent(const char* name, engine::Dictionary* parameters) override;
    void logEvent(const char* name, bool timed) override;
    void logEvent(const char* name, engine::Dictionary* parameters, bool timed) override;
    void endTimedEvent(const char* name, engine::Dictionary* parameters) override;

    // The parameters as the host receives them.
    static engine::String* parametersText(engine::Dictionary* parameters);
};

} // namespace wrenlib
