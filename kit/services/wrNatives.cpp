#include "kit/services/wrNatives.h"

#include "engine/platform/JniHelper.h"
#include "kit/services/wrAlertViewImpl.h"
#include "kit/services/wrApplication.h"

#include <iterator>

namespace wrenlib {

namespace {

JNINativeMethod method(const char* name, const char* signature, void* fn) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), fn};
}

} // namespace

bool registerKitNatives(JNIEnv* env) {
    bool ok = true;
    const JNINativeMethod alertView[] = {
        method("onButtonClicked", "(JI)V", reinterpret_cast<void*>(&Java_com_wrenlib_wrAlertViewHelper_onButtonClicked)),
    };
    ok = engine::JniHelper::registerNatives(env, "com/wrenlib/wrAlertViewHelper", alertView,
                                            static_cast<int>(std::size(alertView))) && ok;
    const JNINativeMethod activity[] = {
        method("native_applicationDidBecomeActive", "()V",
               reinterpret_cast<void*>(&Java_com_wrenlib_wrActivity_native_1applicationDidBecomeActive)),
        method("native_applicationWillResignActive", "()V",
               reinterpret_cast<void*>(&Java_com_wrenlib_wrActivity_native_1applicationWillResignActive)),
        method("native_onBackPressed", "()Z", reinterpret_cast<void*>(&Java_com_wrenlib_wrActivity_native_1onBackPressed)),
    };
    ok = engine::JniHelper::registerNatives(env, "com/wrenlib/wrActivity", activity,
                                            static_cast<int>(std::size(activity))) && ok;
    return ok;
}

} // namespace wrenlib
