/*
 * Makes autoreleased sprite descriptions and wraps a plain C file name in an engine string, with
 * null staying null.
 */
#include "kit/widgets/wrSpriteDef.h"

namespace wrenlib {

wrSpriteDef* wrSpriteDef::create() {
    auto* def = new wrSpriteDef();
    def->autorelease();
    return def;
}

void wrSpriteDef::setFilename(const char* filename) {
    setFilename(filename != nullptr ? engine::String::create(filename) : nullptr);
}

} // namespace wrenlib
