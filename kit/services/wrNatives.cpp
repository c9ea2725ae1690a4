#include "kit/services/wrNatives.h"

#include "engine/platform/JniHelper.h"
#include "kit/services/wrAlertViewImpl.h"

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
    return ok;
}

} // namespace wrenlib
