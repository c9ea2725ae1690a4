#pragma once

#include "engine/base/Object.h"

namespace engine {

// Boxed integer. The JSON archive does not write it.
class Integer : public Object {
public:
    static Integer* create(int value);
    int getValue() const { return m_value; }
    bool isEqual(const Object* other) const override;

    explicit Integer(int value) : m_value(value) {}

private:
    int m_value;
};

} // namespace engine
