/*
 * Makes boxes for four value types and compares them. Each create hands its new object to the
 * autorelease pool, so a caller that keeps it must retain it. Each isEqual accepts the same object
 * at once, then needs the cast to its own type to succeed and the values to match.
 */
#include "engine/base/Boxed.h"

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

Float* Float::create(float value) {
    auto* boxed = new Float(value);
    boxed->autorelease();
    return boxed;
}

bool Float::isEqual(const Object* other) const {
    // The identity check makes a box holding NaN equal to itself, though two such boxes differ.
    if (other == this) return true;
    const auto* boxed = objectCast<Float>(other);
    return boxed != nullptr && boxed->m_value == m_value;
}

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
