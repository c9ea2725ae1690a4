#pragma once

#include "engine/base/Object.h"

namespace engine {

// Boxed double-precision number. The JSON archive does not write it.
class Double : public Object {
public:
    static Double* create(double value);
    double getValue() const { return m_value; }
    bool isEqual(const Object* other) const override;

    explicit Double(double value) : m_value(value) {}

private:
    double m_value;
};

} // namespace engine
