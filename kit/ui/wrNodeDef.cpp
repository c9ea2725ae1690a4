/*
 * Creates autoreleased descriptions, so a caller that keeps one must retain it.
 */
#include "kit/ui/wrNodeDef.h"

namespace wrenlib {

wrNodeDef* wrNodeDef::create() {
    auto* def = new wrNodeDef();
    def->autorelease();
    return def;
}

} // namespace wrenlib
