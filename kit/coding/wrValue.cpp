/*
 * Boxes a point, an object or a raw pointer behind one untyped address, with a kind that tells how
 * to read it. Only a point is owned: it is copied to the heap and deleted by clear, which runs
 * before each new content and on destruction.
 */
#include "kit/coding/wrValue.h"

namespace wrenlib {

namespace {

// Takes the init method as a member pointer, so the three factories share the same ownership
// steps: delete on failure, autorelease on success.
template <typename Init, typename Arg>
wrValue* createWith(Init init, Arg arg) {
    auto* value = new wrValue();
    if (!(value->*init)(arg)) {
        delete value;
        return nullptr;
    }
    value->autorelease();
    return value;
}

} // namespace

wrValue* wrValue::createWithPoint(const engine::Point& point) {
    return createWith(&wrValue::initWithPoint, point);
}

wrValue* wrValue::createWithNonretainedObject(engine::Object* object) {
    return createWith(&wrValue::initWithNonretainedObject, object);
}

wrValue* wrValue::createWithPointer(void* pointer) { return createWith(&wrValue::initWithPointer, pointer); }

wrValue::~wrValue() { clear(); }

void wrValue::clear() {
    if (m_kind == Kind::Point) delete static_cast<engine::Point*>(m_address);
    m_kind = Kind::None;
    m_address = nullptr;
}

bool wrValue::initWithPoint(const engine::Point& point) {
    clear();
    m_address = new engine::Point(point);
    // Set after the allocation, so a throwing new leaves the value empty rather than a point
    // without an address.
    m_kind = Kind::Point;
    return true;
}

bool wrValue::initWithNonretainedObject(engine::Object* object) {
    clear();
    m_address = object;
    m_kind = Kind::NonretainedObject;
    return true;
}

bool wrValue::initWithPointer(void* pointer) {
    clear();
    m_address = pointer;
    m_kind = Kind::Pointer;
    return true;
}

engine::Point wrValue::getPointValue() const {
    return m_kind == Kind::Point ? *static_cast<const engine::Point*>(m_address) : engine::Point();
}

engine::Object* wrValue::getNonretainedObjectValue() const {
    return m_kind == Kind::NonretainedObject ? static_cast<engine::Object*>(m_address) : nullptr;
}

// Kinds are not compared: a pointer box and an object box of one address are equal, as are two
// empty values.
bool wrValue::isEqual(const engine::Object* other) const {
    const auto* value = engine::objectCast<wrValue>(other);
    return value != nullptr && *this == *value;
}

} // namespace wrenlib
