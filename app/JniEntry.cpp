// The library's entry from the Java host: the VM goes to the engine's JNI bridge when the host
// loads the library.
#include "engine/platform/JniHelper.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
