#pragma once

#include "engine/base/Object.h"

namespace engine {

// Boxed single-precision number: the only numeric kind that decoded JSON produces.
class Float : public Object {
public:
    static Float* create(float value);
    float getValue() const { return m_value; }
    bool isEqual(const Object* other) const override;

    explicit Float(float value) : m_value(value) {}

private:
    float m_value;
};

} // namespace engine
