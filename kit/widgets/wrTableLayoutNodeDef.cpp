/*
 * Makes autoreleased descriptions of table layout nodes, with an empty grid until filled.
 */
#include "kit/widgets/wrTableLayoutNodeDef.h"

namespace wrenlib {

wrTableLayoutNodeDef* wrTableLayoutNodeDef::create() {
    auto* def = new wrTableLayoutNodeDef();
    def->autorelease();
    return def;
}

} // namespace wrenlib
