/*
 * Boxes a float in an autoreleased object and compares without tolerance; a NaN box equals only
 * itself, by identity.
 */
#include "engine/base/Float.h"

namespace engine {

Float* Float::create(float value) {
    auto* boxed = new Float(value);
    boxed->autorelease();
    return boxed;
}

bool Float::isEqual(const Object* other) const {
    if (other == this) return true;
    const auto* boxed = objectCast<Float>(other);
    return boxed != nullptr && boxed->m_value == m_value;
}

} // namespace engine
