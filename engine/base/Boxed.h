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
