#pragma once

#include "kit/services/wrFacebook.h"
#include "kit/services/wrFacebookDelegate.h"

#include <jni.h>

namespace wrenlib {

// Idle or busy with one share; the host's result moves it back to idle and reaches the pending
// delegate. A result that comes when no share is pending is ignored.
class wrFacebookImpl : public wrFacebook, public wrFacebookDelegate {
public:
    wrFacebookImpl() = default;

    bool share(wrFacebookShareItem* item, wrFacebookDelegate* delegate) override;
    void onFacebookShareSucceeded() override;
    void onFacebookShareFailed(wrFacebookErrorCode code) override;

    bool isBusy() const { return m_busy; }
    wrFacebookDelegate* getPendingDelegate() const { return m_delegate; }
    void forget(wrFacebookDelegate* delegate);

private:
    wrFacebookDelegate* takeDelegate();

    wrFacebookDelegate* m_delegate = nullptr;
    bool m_busy = false;
};

} // namespace wrenlib

// Natives of the host's wrFacebook, called on the GL thread.
extern "C" {
JNIEXPORT void JNICALL Java_com_wrenlib_wrFacebook_native_1onFacebookShareSucceeded(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_wrenlib_wrFacebook_native_1onFacebookShareFailed(JNIEnv* env, jclass cls,
                                                                                 jstring error);
}
