#pragma once

#include <jni.h>

namespace engine {

// The Java class whose native methods drive the engine from the host.
inline constexpr const char* kEngineRendererClass = "com/wrenlib/engine/EngineRenderer";

// Binds the native methods of the engine's renderer class (see EngineRenderer.java) to the
// frame driver, and marks the library as loaded (the stats' load-to-first-frame time starts).
// False when the class or a method could not be bound; no Java exception is left pending.
bool registerEngineNatives(JNIEnv* env);

} // namespace engine
