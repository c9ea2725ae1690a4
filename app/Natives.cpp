#include "app/Natives.h"

#include "engine/platform/EngineRendererNatives.h"
#include "engine/platform/FrameDriver.h"
#include "game/play/KrPlaySight.h"
#include "game/services/KrNatives.h"
#include "kit/services/wrNatives.h"
#include "kit/widgets/wrScreenCheck.h"

namespace kerrow {

bool registerNatives(JNIEnv* env) {
    bool ok = true;
    ok = engine::registerEngineNatives(env) && ok;
    ok = wrenlib::registerKitNatives(env) && ok;
    ok = registerGameServiceNatives(env) && ok;
    ok = KrPlaySight::registerNatives(env) && ok;
    // The launcher's screen checks see the kit's widgets; the engine only calls them.
    engine::FrameDriver::getInstance()->setScreenChecker(&wrenlib::wrScreenCheck::report);
    return ok;
}

} // namespace kerrow
