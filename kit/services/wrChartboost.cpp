/*
 * Bridges interstitials and the more-apps page between native code and one Java class, in both
 * directions. Outgoing methods are static Java calls that store nothing here, so ids, timeout and
 * cache state are asked from Java each time. Incoming events arrive in the extern "C" functions,
 * which fetch the current delegate through the shared instance and pass the event on. Questions
 * return the delegate's answer to Java, or false without a delegate; plain notifications are then
 * dropped. The delegate pointer in the instance is what joins the two directions.
 */
#include "kit/services/wrChartboost.h"

#include "engine/base/String.h"
#include "engine/platform/JniHelper.h"
#include "kit/services/wrChartboostDelegate.h"

#include <string>

namespace wrenlib {

namespace {

constexpr const char* kClass = "com/wrenlib/wrChartboost";

// Returns a reference to the pointer itself, so getInstance can fill the slot while forgetDelegate
// can look at it without creating anything.
wrChartboost*& instanceSlot() {
    static wrChartboost* instance = nullptr;
    return instance;
}

} // namespace

// Creates the instance on first use but runs init on every call, not just the first. The Java
// events below come through here too, by way of delegate(), so they run it as well before the
// delegate is read.
wrChartboost* wrChartboost::getInstance() {
    wrChartboost*& instance = instanceSlot();
    if (instance == nullptr) instance = new wrChartboost();
    instance->init();
    return instance;
}

// Reads the slot directly instead of calling getInstance, so letting a delegate go neither creates
// the instance nor runs init.
void wrChartboost::forgetDelegate(wrChartboostDelegate* delegate) {
    wrChartboost* instance = instanceSlot();
    // Clears the pointer only if it still names this delegate. When A has been replaced by B, a
    // late call for A leaves B in place.
    if (instance != nullptr && instance->m_delegate == delegate) instance->m_delegate = nullptr;
}

void wrChartboost::init(const char* appId, const char* appSignature) {
    engine::JniHelper::callStaticVoidMethod(kClass, "init", "(Ljava/lang/String;Ljava/lang/String;)V", appId,
                                            appSignature);
}

void wrChartboost::startSession() { engine::JniHelper::callStaticVoidMethod(kClass, "startSession", "()V"); }

// The characters belong to the string object the helper returned, so a caller that wants to keep
// them has to copy them. Null means that no string came back.
const char* wrChartboost::getAppId() {
    engine::String* id = engine::JniHelper::callStaticStringMethod(kClass, "getAppId", "()Ljava/lang/String;");
    return id != nullptr ? id->getCString() : nullptr;
}

const char* wrChartboost::getAppSignature() {
    engine::String* signature =
        engine::JniHelper::callStaticStringMethod(kClass, "getAppSignature", "()Ljava/lang/String;");
    return signature != nullptr ? signature->getCString() : nullptr;
}

void wrChartboost::setTimeout(int timeout) {
    engine::JniHelper::callStaticVoidMethod(kClass, "setTimeout", "(I)V", timeout);
}

int wrChartboost::getTimeout() {
    // Checked first so that a missing Java method gives -1, which callers can tell apart from a
    // timeout of 0.
    if (!engine::JniHelper::hasStaticMethod(kClass, "getTimeout", "()I")) return -1;
    return engine::JniHelper::callStaticIntMethod(kClass, "getTimeout", "()I");
}

void wrChartboost::cacheInterstitial(const char* location) {
    engine::JniHelper::callStaticVoidMethod(kClass, "cacheInterstitial", "(Ljava/lang/String;)V", location);
}

void wrChartboost::showInterstitial(const char* location) {
    engine::JniHelper::callStaticVoidMethod(kClass, "showInterstitial", "(Ljava/lang/String;)V", location);
}

// Asks about one location only; the answer is Java's state at this moment and is not remembered
// here.
bool wrChartboost::hasCachedInterstitial(const char* location) {
    return engine::JniHelper::callStaticBooleanMethod(kClass, "hasCachedInterstitial", "(Ljava/lang/String;)Z",
                                                      location);
}

void wrChartboost::cacheMoreApps() { engine::JniHelper::callStaticVoidMethod(kClass, "cacheMoreApps", "()V"); }

void wrChartboost::showMoreApps() { engine::JniHelper::callStaticVoidMethod(kClass, "showMoreApps", "()V"); }

} // namespace wrenlib

namespace {

using wrenlib::wrChartboostDelegate;

// Fetched anew for each event, so a delegate set or forgotten between two events takes effect at
// once.
wrChartboostDelegate* delegate() { return wrenlib::wrChartboost::getInstance()->getDelegate(); }

// A location as Java passed it: null stays null.
struct Location {
    Location(JNIEnv* env, jstring text)
        : isNull(text == nullptr), value(engine::JniHelper::javaStringToString(env, text)) {}
    // The pointer leads into value and is good only as long as this object lives.
    const char* get() const { return isNull ? nullptr : value.c_str(); }
    bool isNull;
    std::string value;
};

// Converts explicitly to the two JNI constants, as jboolean is an integer type and not a C++ bool.
jboolean answer(bool value) { return value ? JNI_TRUE : JNI_FALSE; }

} // namespace

extern "C" {

// The "_1" in these names is the JNI spelling of an underscore: the Java method is
// native_shouldRequestInterstitial. Name and parameters have to match the Java declaration.
JNIEXPORT jboolean JNICALL Java_com_wrenlib_wrChartboost_native_1shouldRequestInterstitial(JNIEnv* env, jclass,
                                                                                           jstring location) {
    wrChartboostDelegate* d = delegate();
    // The && stops at a null delegate, so the text is not even converted then. The temporary
    // Location lives until the end of the whole expression, which covers the delegate call; a
    // delegate that needs the location later must copy it.
    return answer(d != nullptr && d->shouldRequestInterstitial(Location(env, location).get()));
}

JNIEXPORT jboolean JNICALL Java_com_wrenlib_wrChartboost_native_1shouldDisplayInterstitial(JNIEnv* env, jclass,
                                                                                           jstring location) {
    // The delegate is held in a local so that the check and the call use the same pointer and
    // getInstance runs once per event.
    wrChartboostDelegate* d = delegate();
    return answer(d != nullptr && d->shouldDisplayInterstitial(Location(env, location).get()));
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didCacheInterstitial(JNIEnv* env, jclass,
                                                                                  jstring location) {
    // As above, the temporary Location outlives the call it is passed to, but nothing after it.
    if (wrChartboostDelegate* d = delegate()) d->didCacheInterstitial(Location(env, location).get());
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didFailToLoadInterstitial(JNIEnv* env, jclass,
                                                                                       jstring location) {
    if (wrChartboostDelegate* d = delegate()) d->didFailToLoadInterstitial(Location(env, location).get());
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didDismissInterstitial(JNIEnv* env, jclass,
                                                                                    jstring location) {
    if (wrChartboostDelegate* d = delegate()) d->didDismissInterstitial(Location(env, location).get());
}

// Close, dismiss and click are passed on as separate events, each exactly as Java reports it;
// nothing here merges or orders them.
JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didCloseInterstitial(JNIEnv* env, jclass,
                                                                                  jstring location) {
    if (wrChartboostDelegate* d = delegate()) d->didCloseInterstitial(Location(env, location).get());
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didClickInterstitial(JNIEnv* env, jclass,
                                                                                  jstring location) {
    if (wrChartboostDelegate* d = delegate()) d->didClickInterstitial(Location(env, location).get());
}

// The more-apps events carry no location, so neither the JNI environment nor a Location is needed.
JNIEXPORT jboolean JNICALL Java_com_wrenlib_wrChartboost_native_1shouldDisplayLoadingViewForMoreApps(JNIEnv*,
                                                                                                     jclass) {
    wrChartboostDelegate* d = delegate();
    return answer(d != nullptr && d->shouldDisplayLoadingViewForMoreApps());
}

JNIEXPORT jboolean JNICALL Java_com_wrenlib_wrChartboost_native_1shouldDisplayMoreApps(JNIEnv*, jclass) {
    wrChartboostDelegate* d = delegate();
    return answer(d != nullptr && d->shouldDisplayMoreApps());
}

// Takes no location: the delegate gives one answer for all interstitials.
JNIEXPORT jboolean JNICALL Java_com_wrenlib_wrChartboost_native_1shouldRequestInterstitialsInFirstSession(JNIEnv*,
                                                                                                          jclass) {
    wrChartboostDelegate* d = delegate();
    return answer(d != nullptr && d->shouldRequestInterstitialsInFirstSession());
}

// This and the functions after it return nothing to Java, so without a delegate the event is lost;
// it is not queued for one set later.
JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didCacheMoreApps(JNIEnv*, jclass) {
    if (wrChartboostDelegate* d = delegate()) d->didCacheMoreApps();
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didFailToLoadMoreApps(JNIEnv*, jclass) {
    if (wrChartboostDelegate* d = delegate()) d->didFailToLoadMoreApps();
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didDismissMoreApps(JNIEnv*, jclass) {
    if (wrChartboostDelegate* d = delegate()) d->didDismissMoreApps();
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didCloseMoreApps(JNIEnv*, jclass) {
    if (wrChartboostDelegate* d = delegate()) d->didCloseMoreApps();
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrChartboost_native_1didClickMoreApps(JNIEnv*, jclass) {
    if (wrChartboostDelegate* d = delegate()) d->didClickMoreApps();
}

} // extern "C"
