/*
 * Makes autoreleased counter descriptions with zero values; a caller keeping one must retain it.
 */
#include "kit/widgets/wrLabelCounterDef.h"

namespace wrenlib {

wrLabelCounterDef* wrLabelCounterDef::create() {
    auto* def = new wrLabelCounterDef();
    def->autorelease();
    return def;
}

} // namespace wrenlib
