/*
 * Makes empty text field descriptions owned by the autorelease pool, so a caller that keeps one
 * must retain it.
 */
#include "kit/widgets/wrTextFieldDef.h"

namespace wrenlib {

wrTextFieldDef* wrTextFieldDef::create() {
    auto* def = new wrTextFieldDef();
    def->autorelease();
    return def;
}

} // namespace wrenlib
