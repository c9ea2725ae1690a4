// The library's entry from the Java host: the VM goes to the engine's JNI bridge and every native
// method of the host's classes is bound, when the host loads the library.
#include "app/Natives.h"
#include "engine/platform/JniHelper.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    JNIEnv* env = engine::JniHelper::getEnv();
    if (env != nullptr) kerrow::registerNatives(env);
    return JNI_VERSION_1_4;
}
