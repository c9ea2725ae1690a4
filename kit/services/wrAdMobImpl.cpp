/*
 * Forwards each banner call to a static method of one Java class. No state is kept here, so show
 * and hide requests go out even when repeated.
 */
#include "kit/services/wrAdMobImpl.h"

#include "engine/platform/JniHelper.h"

namespace wrenlib {

namespace {

constexpr const char* kClass = "com/wrenlib/wrAdMob";

} // namespace

void wrAdMobImpl::init(const char* unitId) {
    engine::JniHelper::callStaticVoidMethod(kClass, "init", "(Ljava/lang/String;)V", unitId);
}

void wrAdMobImpl::showAd() { engine::JniHelper::callStaticVoidMethod(kClass, "showAd", "()V"); }

void wrAdMobImpl::hideAd() { engine::JniHelper::callStaticVoidMethod(kClass, "hideAd", "()V"); }

} // namespace wrenlib
