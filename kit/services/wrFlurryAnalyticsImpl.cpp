/*
 * Forwards analytics events to static Java methods, with one overload for each mix of parameters
 * and timed flag. The signature text selects the Java overload, so it must agree with the
 * arguments that follow it.
 */
#include "kit/services/wrFlurryAnalyticsImpl.h"

#include "engine/base/String.h"
#include "engine/platform/JniHelper.h"
#include "kit/coding/wrKeyedArchiver.h"

namespace wrenlib {

namespace {

constexpr const char* kClass = "com/wrenlib/wrFlurry";

} // namespace

// Gives an empty string both for null parameters and when archiving yields null, so the callers
// have a string object to pass in either case.
engine::String* wrFlurryAnalyticsImpl::parametersText(engine::Dictionary* parameters) {
    engine::String* text = parameters != nullptr ? wrKeyedArchiver::archivedDataWithRootObject(parameters, true) : nullptr;
    return text != nullptr ? text : engine::String::create();
}

void wrFlurryAnalyticsImpl::logEvent(const char* name) {
    engine::JniHelper::callStaticVoidMethod(kClass, "logEvent", "(Ljava/lang/String;)V", name);
}

void wrFlurryAnalyticsImpl::logEvent(const char* name, engine::Dictionary* parameters) {
    engine::JniHelper::callStaticVoidMethod(kClass, "logEvent", "(Ljava/lang/String;Ljava/lang/String;)V", name,
                                            parametersText(parameters));
}

// The name is all that endTimedEvent() sends later, so a timed event has to be ended under the
// same name it was logged with.
void wrFlurryAnalyticsImpl::logEvent(const char* name, bool timed) {
    engine::JniHelper::callStaticVoidMethod(kClass, "logEvent", "(Ljava/lang/String;Z)V", name, timed);
}

void wrFlurryAnalyticsImpl::logEvent(const char* name, engine::Dictionary* parameters, bool timed) {
    engine::JniHelper::callStaticVoidMethod(kClass, "logEvent", "(Ljava/lang/String;Ljava/lang/String;Z)V", name,
                                            parametersText(parameters), timed);
}

void wrFlurryAnalyticsImpl::endTimedEvent(const char* name, engine::Dictionary*) {
    engine::JniHelper::callStaticVoidMethod(kClass, "endTimedEvent", "(Ljava/lang/String;)V", name);
}

} // namespace wrenlib
