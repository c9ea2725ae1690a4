#pragma once

#include "engine/scene/Application.h"

#include <jni.h>

namespace wrenlib {

// The kit's base of the application object: the engine's application plus the host activity's
// events (focus and the back key) and the way out.
class wrApplication : public engine::Application {
public:
    // The engine's shared application when it is a wrApplication; null otherwise or when none.
    static wrApplication* getInstance();

    // Ends the director, then asks the host activity to finish (wrActivity.exit). Nothing more
    // happens when the host cannot be asked.
    virtual void exit();
    // The host activity loses / gains focus.
    virtual void applicationWillResignActive() = 0;
    virtual void applicationDidBecomeActive() = 0;
    // The back key; true when the application handled it.
    virtual bool onBackPressed() = 0;
};

} // namespace wrenlib

// The host activity's natives (com.wrenlib.wrActivity): focus gained, focus lost, the back key.
// Each goes to the application object; without one they do nothing and the back key answers
// false (not handled).
extern "C" {
JNIEXPORT void JNICALL Java_com_wrenlib_wrActivity_native_1applicationDidBecomeActive(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_wrenlib_wrActivity_native_1applicationWillResignActive(JNIEnv* env, jclass cls);
JNIEXPORT jboolean JNICALL Java_com_wrenlib_wrActivity_native_1onBackPressed(JNIEnv* env, jclass cls);
}
