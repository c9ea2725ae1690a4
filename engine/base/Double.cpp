/*
 * Boxes a double in an autoreleased object; isEqual uses ==, so 0.0 equals -0.0 and no tolerance
 * applies.
 */
#include "engine/base/Double.h"

namespace engine {

Double* Double::create(double value) {
    auto* boxed = new Double(value);
    boxed->autorelease();
    return boxed;
}

bool Double::isEqual(const Object* other) const {
    if (other == this) return true;
    const auto* boxed = objectCast<Double>(other);
    return boxed != nullptr && boxed->m_value == m_value;
}

} // namespace engine
