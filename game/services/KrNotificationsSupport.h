#pragma once

#include "engine/base/String.h"

#include <jni.h>

namespace kerrow {

// Which of the localised reminder texts a reminder uses. The tables hold
// "notifications/min_index", "notifications/max_index" and, for each index i from min to
// max - 1, "notifications/<i>/title" and "notifications/<i>/text".
class KrNotificationsSupport {
public:
    KrNotificationsSupport() = delete;

    // The localisation keys (not the texts) of reminder i; autoreleased.
    static engine::String* getTitleForNotification(int index);
    static engine::String* getTextForNotification(int index);
    // The localised text of the key read as a decimal integer; 0 for a null or empty key or a
    // text that is no number.
    static int getIntForKey(const char* key);
    // A random index from min to max - 1 (min itself when max is not above min).
    static int getRandomIndexForNotification();
    // The index a uniform number r in [0, 1] picks from min to max - 1 (min when max <= min).
    static int getIndexForNotification(float r, int min, int max);
};

} // namespace kerrow

// Natives of the host's KrBroadcastReceiver: the same keys and index, for the host's side.
extern "C" {
JNIEXPORT jstring JNICALL Java_com_kerrow_KrBroadcastReceiver_getTitleForNotification(JNIEnv* env, jobject self,
                                                                                      jint index);
JNIEXPORT jstring JNICALL Java_com_kerrow_KrBroadcastReceiver_getTextForNotification(JNIEnv* env, jobject self,
                                                                                     jint index);
JNIEXPORT jint JNICALL Java_com_kerrow_KrBroadcastReceiver_getRandomIndexForNotification(JNIEnv* env, jobject self);
}
