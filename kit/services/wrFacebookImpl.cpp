/*
 * Runs one share at a time: share() turns the item into a dictionary, then into text, and hands
 * that to Java; the native functions at the end bring the result back. m_busy alone marks a
 * pending share, because the delegate may be null or forgotten while the host is still at work.
 */
#include "kit/services/wrFacebookImpl.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/JniHelper.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/services/wrFacebookHelper.h"
#include "kit/services/wrNetworkStatus.h"

#include <string>

namespace wrenlib {

namespace {

constexpr const char* kClass = "com/wrenlib/wrFacebook";

} // namespace

bool wrFacebookImpl::share(wrFacebookShareItem* item, wrFacebookDelegate* delegate) {
    if (m_busy || item == nullptr || !wrNetworkStatus::getInternetConnected()) return false;
    engine::Dictionary* data = wrFacebookHelper::getShareData(item);
    if (data == nullptr) return false;
    if (!engine::JniHelper::hasStaticMethod(kClass, "share", "(Ljava/lang/String;)Z")) return false;
    engine::String* json = wrKeyedArchiver::archivedDataWithRootObject(data, false);
    if (json == nullptr) return false;
    // The state changes only after Java accepts, so a refusal leaves the service idle and the
    // caller can try again.
    if (!engine::JniHelper::callStaticBooleanMethod(kClass, "share", "(Ljava/lang/String;)Z", json)) return false;
    m_delegate = delegate;
    m_busy = true;
    return true;
}

// Clears both fields before the caller invokes the delegate, so a delegate may start its next
// share from inside the callback without that new state being wiped afterwards.
wrFacebookDelegate* wrFacebookImpl::takeDelegate() {
    wrFacebookDelegate* delegate = m_delegate;
    m_delegate = nullptr;
    m_busy = false;
    return delegate;
}

void wrFacebookImpl::onFacebookShareSucceeded() {
    if (!m_busy) return;
    if (wrFacebookDelegate* delegate = takeDelegate()) delegate->onFacebookShareSucceeded();
}

void wrFacebookImpl::onFacebookShareFailed(wrFacebookErrorCode code) {
    if (!m_busy) return;
    if (wrFacebookDelegate* delegate = takeDelegate()) delegate->onFacebookShareFailed(code);
}

void wrFacebookImpl::forget(wrFacebookDelegate* delegate) {
    // m_busy stays set: the host still owes a result, and its arrival makes the service idle again
    // with nobody told.
    if (delegate != nullptr && m_delegate == delegate) m_delegate = nullptr;
}

} // namespace wrenlib

extern "C" {

JNIEXPORT void JNICALL Java_com_wrenlib_wrFacebook_native_1onFacebookShareSucceeded(JNIEnv*, jclass) {
    // The cast holds because getInstance() creates nothing but a wrFacebookImpl.
    static_cast<wrenlib::wrFacebookImpl*>(wrenlib::wrFacebook::getInstance())->onFacebookShareSucceeded();
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrFacebook_native_1onFacebookShareFailed(JNIEnv* env, jclass,
                                                                                 jstring error) {
    const std::string text = engine::JniHelper::javaStringToString(env, error);
    // For example, "error_code_cancelled" reaches the delegate as wrFacebookErrorCodeCancelled
    // (4).
    static_cast<wrenlib::wrFacebookImpl*>(wrenlib::wrFacebook::getInstance())
        ->onFacebookShareFailed(wrenlib::wrFacebookHelper::getErrorWithString(text.c_str()));
}

} // extern "C"
