#pragma once

#include <jni.h>

namespace kerrow {

// Binds every native method of the kit's and the game's Java classes to its function. Called by
// JNI_OnLoad, and by tests that link the libraries statically. False when any class or method
// could not be bound (the others are bound all the same); no Java exception is left pending.
bool registerNatives(JNIEnv* env);

} // namespace kerrow
