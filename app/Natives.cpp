#include "app/Natives.h"

#include "engine/platform/EngineRendererNatives.h"
#include "game/play/KrPlaySight.h"
#include "game/services/KrNatives.h"
#include "kit/services/wrNatives.h"

namespace kerrow {

bool registerNatives(JNIEnv* env) {
    bool ok = true;
    ok = engine::registerEngineNatives(env) && ok;
    ok = wrenlib::registerKitNatives(env) && ok;
    ok = registerGameServiceNatives(env) && ok;
    ok = KrPlaySight::registerNatives(env) && ok;
    return ok;
}

} // namespace kerrow
