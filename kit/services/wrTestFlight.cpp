/*
 * Forwards the session token unchanged to a static Java method; the session itself is the host's
 * work.
 */
#include "kit/services/wrTestFlight.h"

#include "engine/platform/JniHelper.h"

namespace wrenlib {

void wrTestFlight::startSession(const char* token) {
    engine::JniHelper::callStaticVoidMethod("com/wrenlib/wrTestFlight", "startSession", "(Ljava/lang/String;)V",
                                            token);
}

} // namespace wrenlib
