#pragma once

#include "engine/base/Object.h"
#include "engine/base/Point.h"

namespace wrenlib {

// A boxed value that lets a point, a borrowed engine object or a raw pointer live in engine
// containers. Two values are equal when they hold the same address: for a point that is the
// address of the value's own copy, so two point values are equal only when they are the same
// value. Delegate lists box their delegates with createWithPointer and find them again with a
// fresh box of the same pointer.
class wrValue : public engine::Object {
public:
    enum class Kind { None, Point, NonretainedObject, Pointer };

    static wrValue* createWithPoint(const engine::Point& point);
    // The object is not retained; whoever boxes it keeps it alive.
    static wrValue* createWithNonretainedObject(engine::Object* object);
    // The pointer is not owned.
    static wrValue* createWithPointer(void* pointer);

    bool initWithPoint(const engine::Point& point);
    bool initWithNonretainedObject(engine::Object* object);
    bool initWithPointer(void* pointer);

    Kind getKind() const { return m_kind; }
    // The held point; (0, 0) when the value holds no point.
    engine::Point getPointValue() const;
    // Null when the value holds no object.
    engine::Object* getNonretainedObjectValue() const;
    // The held address whatever the kind (for a point, the address of the value's copy).
    void* getPointerValue() const { return m_address; }

    bool operator==(const wrValue& other) const { return m_address == other.m_address; }
    bool operator!=(const wrValue& other) const { return !(*this == other); }
    // Equal to another wrValue that holds the same address.
    bool isEqual(const engine::Object* other) const override;

    wrValue() = default;
    ~wrValue() override;

private:
    void clear();

    Kind m_kind = Kind::None;
    void* m_address = nullptr;
};

} // namespace wrenlib
