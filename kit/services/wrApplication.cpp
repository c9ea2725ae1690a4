/*
 * Carries events from the host activity to the application object and the exit request back to the
 * activity. Each native function fetches the application anew and copes with there being none.
 */
#include "kit/services/wrApplication.h"

#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"

namespace wrenlib {

wrApplication* wrApplication::getInstance() {
    // The cast gives null both for a missing application and for one of another class, so callers
    // need just one check.
    return dynamic_cast<wrApplication*>(engine::Application::getInstance());
}

void wrApplication::exit() {
    // The director is told to end before the activity is asked to finish.
    engine::Director::getInstance()->end();
    engine::JniHelper::callStaticVoidMethod("com/wrenlib/wrActivity", "exit", "()V");
}

} // namespace wrenlib

extern "C" {

// In JNI names "_1" stands for an underscore, so the Java method is
// native_applicationDidBecomeActive; renaming either side alone breaks the link.
JNIEXPORT void JNICALL Java_com_wrenlib_wrActivity_native_1applicationDidBecomeActive(JNIEnv* /*env*/, jclass /*cls*/) {
    if (wrenlib::wrApplication* application = wrenlib::wrApplication::getInstance()) {
        application->applicationDidBecomeActive();
    }
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrActivity_native_1applicationWillResignActive(JNIEnv* /*env*/, jclass /*cls*/) {
    if (wrenlib::wrApplication* application = wrenlib::wrApplication::getInstance()) {
        application->applicationWillResignActive();
    }
}

JNIEXPORT jboolean JNICALL Java_com_wrenlib_wrActivity_native_1onBackPressed(JNIEnv* /*env*/, jclass /*cls*/) {
    wrenlib::wrApplication* application = wrenlib::wrApplication::getInstance();
    return application != nullptr && application->onBackPressed() ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"
