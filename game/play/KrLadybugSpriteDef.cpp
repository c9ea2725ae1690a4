/*
 * Creates the empty description that the loader fills in.
 */
#include "game/play/KrLadybugSpriteDef.h"

namespace kerrow {

KrLadybugSpriteDef* KrLadybugSpriteDef::create() {
    auto* def = new KrLadybugSpriteDef();
    def->autorelease();
    return def;
}

} // namespace kerrow
