/*
 * Boxes an int in an autoreleased object; isEqual accepts the same object or another Integer of
 * equal value.
 */
#include "engine/base/Integer.h"

namespace engine {

Integer* Integer::create(int value) {
    auto* boxed = new Integer(value);
    boxed->autorelease();
    return boxed;
}

bool Integer::isEqual(const Object* other) const {
    if (other == this) return true;
    const auto* boxed = objectCast<Integer>(other);
    return boxed != nullptr && boxed->m_value == m_value;
}

} // namespace engine
