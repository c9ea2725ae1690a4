/*
 * Boxes a bool that is fixed at construction; a caller that keeps the result of create must retain
 * it.
 */
#pragma once

#include "engine/base/Object.h"

namespace engine {

// Boxed boolean.
class Bool : public Object {
public:
    static Bool* create(bool value);
    bool getValue() const { return m_value; }
    bool isEqual(const Object* other) const override;

    explicit Bool(bool value) : m_value(value) {}

private:
    bool m_value;
};

} // namespace engine
