#pragma once

#include "kit/services/wrAdHandlerContainer.h"
#include "kit/services/wrLeadBoltDelegate.h"
#include "kit/services/wrLeadBoltHelperProtocol.h"

#include <jni.h>

namespace wrenlib {

// The bridge to the host's Java class wrLeadBolt, which makes one overlay per section and names
// it by an integer handler id. A Java method that cannot be found makes its operation write an
// error line and do nothing.
class wrLeadBoltHelper : public wrLeadBoltHelperProtocol, public wrAdHandlerContainer {
public:
    // The one process-wide helper (kept to the end of the process).
    static wrLeadBoltHelper* getInstance();

    // Removes the handler's overlay when the handler id is its own; true when Java removed it.
    bool removeAdSection(wrAdHandler* handler, int handlerId) override;
    virtual void init();
    virtual void clean();
    // Without meaning on this platform.
    virtual void enableLandscapeMode(bool enable) {}
    virtual void enableLocationControl(bool enable) {}
    // A new handler (autoreleased) for a new overlay of the section; null when Java made none.
    virtual wrAdHandler* createAdSection(const char* sectionId);
    virtual void cacheAd(int handlerId);
    virtual void showAd(int handlerId);
    virtual void hideAd(int handlerId);
    virtual void pauseAd(int handlerId);
    virtual void resumeAd(int handlerId);
    // The LeadBolt service's live handler of the section, never a new one.
    wrAdHandler* getAdHandler(const char* sectionId) override;
    virtual ~wrLeadBoltHelper();

    // The handler id Java gives the new overlay; negative when it made none.
    int createOverlay(const char* sectionId);
    bool removeOverlay(int handlerId);

    // An event from Java for a section: reaches the live handler of that section, if any.
    using Event = void (wrLeadBoltDelegate::*)(const char*);
    static void dispatch(JNIEnv* env, jstring sectionId, Event event);

private:
    wrLeadBoltHelper() = default;
};

} // namespace wrenlib

// Natives of the host's wrLeadBolt (each with the section id), called on the GL thread.
extern "C" {
JNIEXPORT void JNICALL Java_com_wrenlib_wrLeadBolt_native_1onAdLoaded(JNIEnv* env, jclass cls, jstring sectionId);
JNIEXPORT void JNICALL Java_com_wrenlib_wrLeadBolt_native_1onAdClicked(JNIEnv* env, jclass cls, jstring sectionId);
JNIEXPORT void JNICALL Java_com_wrenlib_wrLeadBolt_native_1onAdClosed(JNIEnv* env, jclass cls, jstring sectionId);
JNIEXPORT void JNICALL Java_com_wrenlib_wrLeadBolt_native_1onAdCompleted(JNIEnv* env, jclass cls, jstring sectionId);
JNIEXPORT void JNICALL Java_com_wrenlib_wrLeadBolt_native_1onAdFailed(JNIEnv* env, jclass cls, jstring sectionId);
JNIEXPORT void JNICALL Java_com_wrenlib_wrLeadBolt_native_1onAdAlreadyCompleted(JNIEnv* env, jclass cls,
                                                                                jstring sectionId);
JNIEXPORT void JNICALL Java_com_wrenlib_wrLeadBolt_native_1onAdCached(JNIEnv* env, jclass cls, jstring sectionId);
}
