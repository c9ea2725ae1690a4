/*
 * Carries calls out to the host's static Java methods and brings the host's callbacks in. Each
 * native function names one delegate operation by member pointer and gives it to dispatch(), which
 * looks up the delegate set at that moment. The callbacks carry no moment id, so a delegate cannot
 * tell from them which saveMoment() call they answer.
 */
#include "kit/services/wrKiipKitImpl.h"

#include "engine/platform/JniHelper.h"
#include "kit/services/wrKiipKitDelegate.h"

namespace wrenlib {

namespace {

constexpr const char* kClass = "com/wrenlib/wrKiipKit";

} // namespace

void wrKiipKitImpl::init(const char* appKey, const char* appSecret) {
    engine::JniHelper::callStaticVoidMethod(kClass, "init", "(Ljava/lang/String;Ljava/lang/String;)V", appKey,
                                            appSecret);
}

void wrKiipKitImpl::saveMoment(const char* momentId) {
    engine::JniHelper::callStaticVoidMethod(kClass, "saveMoment", "(Ljava/lang/String;)V", momentId);
}

// The F in the signature selects the Java overload that takes a value; the overload above sends no
// value at all, which is not the same call as sending 0.
void wrKiipKitImpl::saveMoment(const char* momentId, float value) {
    engine::JniHelper::callStaticVoidMethod(kClass, "saveMoment", "(Ljava/lang/String;F)V", momentId, value);
}

// The call through the member pointer is virtual, so the delegate's override runs. With no
// delegate set the event is dropped, not kept for one set later. getInstance() creates the service
// if a callback comes before anyone asked for it.
void wrKiipKitImpl::dispatch(Callback callback) {
    if (wrKiipKitDelegate* delegate = getInstance()->getDelegate()) (delegate->*callback)();
}

} // namespace wrenlib

using wrenlib::wrKiipKitDelegate;
using wrenlib::wrKiipKitImpl;

extern "C" {

JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onSaveMomentSucceeded(JNIEnv*, jclass) {
    wrKiipKitImpl::dispatch(&wrKiipKitDelegate::onKiipSaveMomentSucceeded);
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onSaveMomentFailed(JNIEnv*, jclass) {
    wrKiipKitImpl::dispatch(&wrKiipKitDelegate::onKiipSaveMomentFailed);
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onPoptartShow(JNIEnv*, jclass) {
    wrKiipKitImpl::dispatch(&wrKiipKitDelegate::onKiipWillPresentPoptart);
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onPoptartDismiss(JNIEnv*, jclass) {
    wrKiipKitImpl::dispatch(&wrKiipKitDelegate::onKiipDidDismissPoptart);
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onNotificationShow(JNIEnv*, jclass) {
    wrKiipKitImpl::dispatch(&wrKiipKitDelegate::onKiipWillPresentNotification);
}

// A click has its own delegate operation and does not itself call onKiipDidDismissNotification, so
// a delegate interested in both must override both.
JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onNotificationClick(JNIEnv*, jclass) {
    wrKiipKitImpl::dispatch(&wrKiipKitDelegate::onKiipDidDismissNotificationWithClick);
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onNotificationDismiss(JNIEnv*, jclass) {
    wrKiipKitImpl::dispatch(&wrKiipKitDelegate::onKiipDidDismissNotification);
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onModalShow(JNIEnv*, jclass) {
    wrKiipKitImpl::dispatch(&wrKiipKitDelegate::onKiipWillPresentModal);
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrKiipKit_native_1onModalDismiss(JNIEnv*, jclass) {
    wrKiipKitImpl::dispatch(&wrKiipKitDelegate::onKiipDidDismissModal);
}

} // extern "C"
