/*
 * Boxes a bool in an autoreleased object; two boxes are equal when they hold the same value.
 */
#include "engine/base/Bool.h"

namespace engine {

Bool* Bool::create(bool value) {
    auto* boxed = new Bool(value);
    boxed->autorelease();
    return boxed;
}

bool Bool::isEqual(const Object* other) const {
    if (other == this) return true;
    const auto* boxed = objectCast<Bool>(other);
    return boxed != nullptr && boxed->m_value == m_value;
}

} // namespace engine
