#pragma once

#include <jni.h>

namespace kerrow {

// Binds every native method of the kit's and the game's Java classes to its function. Called by
// JNI_OnLoad, and by tests that link the libraries statically. False when any class or method
// could not be bound (the others are bound all the same); no Java exception is left pending.
// It also installs the kit's screen checks behind the engine renderer's nativeCheck.
bool registerNatives(JNIEnv* env);

} // namespace kerrow
