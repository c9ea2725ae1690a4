/*
 * Asks the host's Java class afresh at each call and keeps no answer.
 */
#include "kit/services/wrNetworkStatus.h"

#include "engine/platform/JniHelper.h"

namespace wrenlib {

bool wrNetworkStatus::getInternetConnected() {
    return engine::JniHelper::callStaticBooleanMethod("com/wrenlib/wrNetworkStatus", "getInternetConnected", "()Z");
}

} // namespace wrenlib
