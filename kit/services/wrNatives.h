#pragma once

#include <jni.h>

namespace wrenlib {

// Binds the native methods of the kit's Java classes (alert views, activity, services). False
// when any of them could not be bound; the others are bound all the same.
bool registerKitNatives(JNIEnv* env);

} // namespace wrenlib
