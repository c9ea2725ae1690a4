#pragma once

#include "engine/base/ObjectPool.h"

#include <cstddef>
#include <limits>
#include <new>

namespace engine {

// Standard-library allocator over ObjectPool, for the buffers of the engine's containers (the
// plain heap when the build turns the pool off).
template <typename T>
class PoolAllocator {
public:
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {} // NOLINT: rebinding is implicit

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
#if LB_OBJECT_POOL
        return static_cast<T*>(ObjectPool::allocate(n * sizeof(T)));
#else
        return static_cast<T*>(::operator new(n * sizeof(T)));
#endif
    }
    void deallocate(T* p, std::size_t n) noexcept {
#if LB_OBJECT_POOL
        ObjectPool::deallocate(p, n * sizeof(T));
#else
        (void)n;
        ::operator delete(p);
#endif
    }

    friend bool operator==(const PoolAllocator&, const PoolAllocator&) noexcept { return true; }
};

} // namespace engine
