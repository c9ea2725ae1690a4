#include "app/Natives.h"

#include "kit/services/wrNatives.h"

namespace kerrow {

bool registerNatives(JNIEnv* env) {
    bool ok = true;
    ok = wrenlib::registerKitNatives(env) && ok;
    return ok;
}

} // namespace kerrow
