/*
 * Hands out an empty description, which the autorelease pool frees unless it is retained.
 */
#include "kit/widgets/wrScaledSpriteDef.h"

namespace wrenlib {

wrScaledSpriteDef* wrScaledSpriteDef::create() {
    auto* def = new wrScaledSpriteDef();
    def->autorelease();
    return def;
}

} // namespace wrenlib
