/*
 * Ties three native methods of the Java class com/kerrow/KrBroadcastReceiver to their C++
 * functions in one registration call.
 */
#include "game/services/KrNatives.h"

#include "engine/platform/JniHelper.h"
#include "game/services/KrNotificationsSupport.h"

namespace kerrow {

bool registerGameServiceNatives(JNIEnv* env) {
    using engine::JniHelper;
    const JNINativeMethod receiver[] = {
        JniHelper::nativeMethod("getTitleForNotification", "(I)Ljava/lang/String;", &Java_com_kerrow_KrBroadcastReceiver_getTitleForNotification),
        JniHelper::nativeMethod("getTextForNotification", "(I)Ljava/lang/String;", &Java_com_kerrow_KrBroadcastReceiver_getTextForNotification),
        JniHelper::nativeMethod("getRandomIndexForNotification", "()I", &Java_com_kerrow_KrBroadcastReceiver_getRandomIndexForNotification),
    };
    return JniHelper::registerNatives(env, "com/kerrow/KrBroadcastReceiver", receiver);
}

} // namespace kerrow
