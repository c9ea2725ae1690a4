#pragma once

#include "engine/base/Object.h"

#include <utility>

namespace engine {

// Holds one reference to an engine object for as long as the holder lives: assigning retains the
// new object and releases the old one. Use it for every retained field.
template <typename T>
class Retained {
public:
    Retained() = default;
    Retained(T* object) : m_object(object) { // NOLINT: implicit by design
        if (m_object) m_object->retain();
    }
    Retained(const Retained& other) : Retained(other.m_object) {}
    Retained(Retained&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~Retained() { reset(); }

    Retained& operator=(T* object) {
        if (object) object->retain();
        T* old = std::exchange(m_object, object);
        if (old) old->release();
        return *this;
    }
    Retained& operator=(const Retained& other) { return *this = other.m_object; }
    Retained& operator=(Retained&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(m_object, std::exchange(other.m_object, nullptr));
            if (old) old->release();
        }
        return *this;
    }

    void reset() {
        T* old = std::exchange(m_object, nullptr);
        if (old) old->release();
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    operator T*() const { return m_object; } // NOLINT: borrowed access

private:
    T* m_object = nullptr;
};

} // namespace engine
