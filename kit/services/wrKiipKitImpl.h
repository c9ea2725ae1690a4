/*
 * Declares the Kiip service that talks to Java, together with the native functions through which
 * Java answers. The service object holds nothing but the delegate pointer, which dispatch() reads
 * for each callback.
 */
#pragma once

#include "kit/services/wrKiipKit.h"

#include <jni.h>

namespace wrenlib {

class wrKiipKitImpl : public wrKiipKit {
public:
    wrKiipKitImpl() = default;
    // Virtual here because the base class has a protected, non-virtual destructor: the object
    // cannot be deleted through a wrKiipKit pointer.
    virtual ~wrKiipKitImpl() { cleanup(); }

    // The delegate is borrowed, never deleted here; its own destructor unsets it through
    // forgetDelegate(). Null is allowed and silences the callbacks.
    void setDelegate(wrKiipKitDelegate* delegate) override { m_delegate = delegate; }
    wrKiipKitDelegate* getDelegate() override { return m_delegate; }
    void init(const char* appKey, const char* appSecret) override;
    void saveMoment(const char* momentId) override;
    void saveMoment(const char* momentId, float value) override;
    // Nothing to release on this platform.
    void cleanup() {}

    // A host callback: the delegate's operation, if a delegate is set.
    using Callback = void (wrKiipKitDelegate::*)();
    // Static because the native functions have no service object at hand; it works on the shared
    // instance.
    static void dispatch(Callback callback);

private:
    wrKiipKitDelegate* m_delegate = nullptr;
};

} // namespace wrenlib

// Natives of the host's wrKiipKit, called on the GL thread.
extern "C" {
// Java finds these functions by name, where _1 is the JNI escape for an underscore: this one is
// native_onSaveMomentSucceeded in Java. A rename has to be made on both sides.
JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onSaveMomentSucceeded(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onSaveMomentFailed(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onPoptartShow(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onPoptartDismiss(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onNotificationShow(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onNotificationClick(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onNotificationDismiss(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onModalShow(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onModalDismiss(JNIEnv*, jclass);
}
