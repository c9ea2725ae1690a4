/*
 * Passes session settings to static Java methods of the host and hands out the shared analytics
 * object.
 */
#include "kit/services/wrFlurryKit.h"

#include "engine/platform/JniHelper.h"
#include "kit/services/wrFlurryAnalyticsImpl.h"

#include <cstdint>

namespace wrenlib {

namespace {

constexpr const char* kClass = "com/wrenlib/wrFlurry";

} // namespace

void wrFlurryKit::startSession(const char* apiKey) {
    engine::JniHelper::callStaticVoidMethod(kClass, "startSession", "(Ljava/lang/String;)V", apiKey);
}

void wrFlurryKit::setDebugLogEnabled(bool enabled) {
    engine::JniHelper::callStaticVoidMethod(kClass, "setLogEnabled", "(Z)V", enabled);
}

void wrFlurryKit::setEventLoggingEnabled(bool enabled) {
    engine::JniHelper::callStaticVoidMethod(kClass, "setLogEnabled", "(Z)V", enabled);
}

// Java takes milliseconds as a long, so 10 seconds go out as 10000. The cast comes before the
// multiplication because a 32-bit product would overflow from 2147484 seconds on.
void wrFlurryKit::setSessionContinueSeconds(int seconds) {
    engine::JniHelper::callStaticVoidMethod(kClass, "setContinueSessionMillis", "(J)V",
                                            static_cast<std::int64_t>(seconds) * 1000);
}

wrFlurryAnalytics* wrFlurryKit::getAnalytics() {
    // Created on the first call and never deleted, so callers may keep the pointer.
    static wrFlurryAnalyticsImpl* analytics = new wrFlurryAnalyticsImpl();
    return analytics;
}

} // namespace wrenlib
