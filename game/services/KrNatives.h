#pragma once

#include <jni.h>

namespace kerrow {

// Binds the native methods of the game's Java service classes. False when any of them could not
// be bound; the others are bound all the same.
bool registerGameServiceNatives(JNIEnv* env);

} // namespace kerrow
