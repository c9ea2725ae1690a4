/*
 * Connects LeadBolt overlays with static Java methods in both directions. Going out, each call
 * first checks that the Java method exists; if not, it logs an error and does nothing or returns a
 * failure value. createAdSection() gets an overlay number from Java and wraps it with the section
 * id in a wrAdHandler, and later calls address the overlay by that number. Coming in, the native
 * functions give a section id and a delegate operation to dispatch(), which finds the handler
 * through the service and calls it.
 */
#include "kit/services/wrLeadBoltHelper.h"

#include "engine/base/Retained.h"
#include "engine/platform/JniHelper.h"
#include "kit/services/wrAdHandler.h"
#include "kit/services/wrLeadBoltImpl.h"

#include <cstdio>
#include <string>

namespace wrenlib {

namespace {

constexpr const char* kClass = "com/wrenlib/wrLeadBolt";

// Whether the Java method exists; when it does not, the error line for the operation is written.
bool resolvable(const char* method, const char* signature, const char* operation) {
    if (engine::JniHelper::hasStaticMethod(kClass, method, signature)) return true;
    std::fprintf(stderr, "wrenlib ERROR: wrLeadBoltHelper::%s - invalid method signature.\n", operation);
    return false;
}

// The common path of the overlay commands that take a number and return nothing. The method is the
// Java name to call, while the operation is only text for the error line.
void callWithHandler(const char* method, const char* operation, int handlerId) {
    if (!resolvable(method, "(I)V", operation)) return;
    engine::JniHelper::callStaticVoidMethod(kClass, method, "(I)V", handlerId);
}

} // namespace

wrLeadBoltHelper* wrLeadBoltHelper::getInstance() {
    // Never destroyed: the handlers that remove their overlays through it live as long.
    static wrLeadBoltHelper* instance = new wrLeadBoltHelper();
    return instance;
}

// The shared instance is never deleted, so for that one clean() runs only when it is called
// directly.
wrLeadBoltHelper::~wrLeadBoltHelper() { clean(); }

bool wrLeadBoltHelper::removeAdSection(wrAdHandler* handler, int handlerId) {
    // A number the handler does not accept as valid is answered with false and never reaches Java.
    if (handler == nullptr || !handler->isValid(handlerId)) return false;
    return removeOverlay(handlerId);
}

void wrLeadBoltHelper::init() {
    if (!resolvable("init", "()V", "init()")) return;
    engine::JniHelper::callStaticVoidMethod(kClass, "init", "()V");
}

void wrLeadBoltHelper::clean() {
    if (!resolvable("clean", "()V", "clean()")) return;
    engine::JniHelper::callStaticVoidMethod(kClass, "clean", "()V");
}

wrAdHandler* wrLeadBoltHelper::createAdSection(const char* sectionId) {
    const int handlerId = createOverlay(sectionId);
    // Any negative number means that no overlay was made, be it the -1 for an absent Java method
    // or a value from Java itself; 0 is a usable number. The handler also gets this helper,
    // through which it can remove its overlay.
    if (handlerId < 0) return nullptr;
    return wrAdHandler::create(sectionId, handlerId, this);
}

int wrLeadBoltHelper::createOverlay(const char* sectionId) {
    if (!resolvable("createOverlay", "(Ljava/lang/String;)I", "createOverlay(sectionId)")) return -1;
    return engine::JniHelper::callStaticIntMethod(kClass, "createOverlay", "(Ljava/lang/String;)I", sectionId);
}

bool wrLeadBoltHelper::removeOverlay(int handlerId) {
    // False can mean that the Java method is absent or that Java itself answered false; only the
    // first case writes an error line.
    if (!resolvable("removeOverlay", "(I)Z", "removeOverlay(handlerId)")) return false;
    return engine::JniHelper::callStaticBooleanMethod(kClass, "removeOverlay", "(I)Z", handlerId);
}

void wrLeadBoltHelper::cacheAd(int handlerId) { callWithHandler("cacheAd", "cacheAd(handlerId)", handlerId); }

// For example, showAd(3) looks for a static Java showAd that takes an int and returns nothing,
// then calls it with 3.
void wrLeadBoltHelper::showAd(int handlerId) { callWithHandler("showAd", "showAd(handlerId)", handlerId); }

void wrLeadBoltHelper::hideAd(int handlerId) { callWithHandler("hideAd", "hideAd(handlerId)", handlerId); }

void wrLeadBoltHelper::pauseAd(int handlerId) { callWithHandler("pauseAd", "pauseAd(handlerId)", handlerId); }

void wrLeadBoltHelper::resumeAd(int handlerId) { callWithHandler("resumeAd", "resumeAd(handlerId)", handlerId); }

// The wrLeadBolt interface offers no handler lookup, so the object is asked at run time whether it
// is also a wrAdHandlerContainer; a static_cast could not cross between these two unrelated types.
// Null means either that it is not one or that the lookup found no handler.
wrAdHandler* wrLeadBoltHelper::getAdHandler(const char* sectionId) {
    auto* container = dynamic_cast<wrAdHandlerContainer*>(wrLeadBolt::getInstance());
    return container != nullptr ? container->getAdHandler(sectionId) : nullptr;
}

void wrLeadBoltHelper::dispatch(JNIEnv* env, jstring sectionId, Event event) {
    const std::string id = engine::JniHelper::javaStringToString(env, sectionId);
    // An event must name its section: an empty id would otherwise reach whatever handler is
    // current, which may belong to a later section than the one the event is about.
    if (id.empty()) return;
    // The handler stays alive through the call even if the delegate replaces it meanwhile.
    engine::Retained<wrAdHandler> handler = getInstance()->getAdHandler(id.c_str());
    // Without a handler for the id the event is dropped. The id text belongs to this function and
    // is gone once it returns, so a receiver that wants to keep it must copy it.
    if (handler) (handler.get()->*event)(id.c_str());
}

} // namespace wrenlib

using wrenlib::wrLeadBoltDelegate;
using wrenlib::wrLeadBoltHelper;

extern "C" {

// The native functions differ only in the operation they name; the Java string is converted in
// dispatch(), which also drops events without a section id.
JNIEXPORT void JNICALL Java_com_wrenlib_wrLeadBolt_native_1onAdLoaded(JNIEnv* env, jclass, jstring sectionId) {
    wrLeadBoltHelper::dispatch(env, sectionId, &wrLeadBoltDelegate::onAdLoaded);
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrLeadBolt_native_1onAdClicked(JNIEnv* env, jclass, jstring sectionId) {
    wrLeadBoltHelper::dispatch(env, sectionId, &wrLeadBoltDelegate::onAdClicked);
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrLeadBolt_native_1onAdClosed(JNIEnv* env, jclass, jstring sectionId) {
    wrLeadBoltHelper::dispatch(env, sectionId, &wrLeadBoltDelegate::onAdClosed);
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrLeadBolt_native_1onAdCompleted(JNIEnv* env, jclass, jstring sectionId) {
    wrLeadBoltHelper::dispatch(env, sectionId, &wrLeadBoltDelegate::onAdCompleted);
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrLeadBolt_native_1onAdFailed(JNIEnv* env, jclass, jstring sectionId) {
    wrLeadBoltHelper::dispatch(env, sectionId, &wrLeadBoltDelegate::onAdFailed);
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrLeadBolt_native_1onAdAlreadyCompleted(JNIEnv* env, jclass,
                                                                                jstring sectionId) {
    // Kept apart from onAdCompleted, so a delegate that treats both alike has to override both.
    wrLeadBoltHelper::dispatch(env, sectionId, &wrLeadBoltDelegate::onAdAlreadyCompleted);
}

JNIEXPORT void JNICALL Java_com_wrenlib_wrLeadBolt_native_1onAdCached(JNIEnv* env, jclass, jstring sectionId) {
    wrLeadBoltHelper::dispatch(env, sectionId, &wrLeadBoltDelegate::onAdCached);
}

} // extern "C"
