/*
 * Makes autoreleased label descriptions; a caller keeping one must retain it.
 */
#include "kit/widgets/wrLabelDef.h"

namespace wrenlib {

wrLabelDef* wrLabelDef::create() {
    auto* def = new wrLabelDef();
    def->autorelease();
    return def;
}

} // namespace wrenlib
