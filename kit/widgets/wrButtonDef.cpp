/*
 * Creates button descriptions already autoreleased, so a caller that keeps one must retain it.
 */
#include "kit/widgets/wrButtonDef.h"

namespace wrenlib {

wrButtonDef* wrButtonDef::create() {
    auto* def = new wrButtonDef();
    def->autorelease();
    return def;
}

} // namespace wrenlib
