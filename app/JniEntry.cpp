// The library's entry from the Java host: the VM goes to the engine's JNI bridge, every native
// method of the host's classes is bound, and the application object is made, when the host
// loads the library.
#include "app/KrGameApplication.h"
#include "app/Natives.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Application.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    JNIEnv* env = engine::JniHelper::getEnv();
    if (env != nullptr) kerrow::registerNatives(env);
    // One application object per process, kept to its end.
    if (engine::Application::getInstance() == nullptr) new kerrow::KrGameApplication();
    return JNI_VERSION_1_4;
}
