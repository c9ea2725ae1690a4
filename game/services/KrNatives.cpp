#include "game/services/KrNatives.h"

#include "engine/platform/JniHelper.h"
#include "game/services/KrNotificationsSupport.h"

namespace kerrow {

namespace {

template <typename F>
JNINativeMethod method(const char* name, const char* signature, F* function) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

} // namespace

bool registerGameServiceNatives(JNIEnv* env) {
    const JNINativeMethod receiver[] = {
        method("getTitleForNotification", "(I)Ljava/lang/String;", &Java_com_kerrow_KrBroadcastReceiver_getTitleForNotification),
        method("getTextForNotification", "(I)Ljava/lang/String;", &Java_com_kerrow_KrBroadcastReceiver_getTextForNotification),
        method("getRandomIndexForNotification", "()I", &Java_com_kerrow_KrBroadcastReceiver_getRandomIndexForNotification),
    };
    return engine::JniHelper::registerNatives(env, "com/kerrow/KrBroadcastReceiver", receiver,
                                              static_cast<int>(sizeof receiver / sizeof receiver[0]));
}

} // namespace kerrow
