/*
 * Asks the host's Java class for the version text through a static JNI call, anew on each call.
 */
#include "app/KrAppVersion.h"

#include "engine/platform/JniHelper.h"

namespace kerrow {

engine::String* KrAppVersion::appVersion() { return getAppVersion(); }

engine::String* KrAppVersion::getAppVersion() {
    return engine::JniHelper::callStaticStringMethod("com/kerrow/KrAppVersion", "appVersion", "()Ljava/lang/String;");
}

} // namespace kerrow
