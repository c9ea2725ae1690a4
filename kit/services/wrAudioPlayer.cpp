/*
 * Asks the Java side anew on each call; no answer is cached.
 */
#include "kit/services/wrAudioPlayer.h"

#include "engine/platform/JniHelper.h"

namespace wrenlib {

bool wrAudioPlayer::isActive() {
    return engine::JniHelper::callStaticBooleanMethod("com/wrenlib/wrAudioPlayer", "isActive", "()Z");
}

} // namespace wrenlib
