#include "app/Natives.h"

#include "game/services/KrNatives.h"
#include "kit/services/wrNatives.h"

namespace kerrow {

bool registerNatives(JNIEnv* env) {
    bool ok = true;
    ok = wrenlib::registerKitNatives(env) && ok;
    ok = registerGameServiceNatives(env) && ok;
    return ok;
}

} // namespace kerrow
