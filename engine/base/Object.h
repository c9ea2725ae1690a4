#pragma once

#include "engine/base/ObjectPool.h"

#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace engine {

// Reference-counted base of every engine object. A new object starts with one reference owned
// by its creator; create(...) functions hand that reference to the current autorelease pool, so
// their results are valid until the pool drains unless the caller retains them.
class Object {
public:
    Object() { countLive(1); }
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain() {
        assert(m_referenceCount > 0);
        ++m_referenceCount;
    }
    // Drops one reference; the object is deleted when the last one goes.
    void release() {
        assert(m_referenceCount > 0);
        if (--m_referenceCount == 0) delete this;
    }
    // Hands one reference to the current autorelease pool; returns this.
    Object* autorelease();
    unsigned retainCount() const { return m_referenceCount; }

#if LB_OBJECT_POOL
    // Objects live in the engine's pooled blocks (see ObjectPool).
    static void* operator new(std::size_t size) { return ObjectPool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ObjectPool::deallocate(block, size); }
#endif

    // Equality used by containers and the kit's searches; identity unless a subclass says more.
    virtual bool isEqual(const Object* other) const { return this == other; }

    // Per-frame step for objects scheduled with Scheduler::scheduleUpdateForTarget; dt in seconds.
    virtual void update(float dt) {}

    // Total number of live engine objects in the process (for leak checks in tests). Exact when
    // no other thread is making or destroying objects meanwhile.
    static long liveObjectCount();

private:
    // The live count is kept per thread, so that making and destroying an object costs no locked
    // instruction (see Object.cpp).
    struct LiveCount {
        std::atomic<long> count{0};
        bool counting = false; // false until the thread's counter is registered, and after it is gone
    };
    static void countLive(long delta) {
        if (t_live.counting) [[likely]] {
            t_live.count.store(t_live.count.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
            return;
        }
        countLiveSlowly(delta);
    }
    static void countLiveSlowly(long delta);

    static constinit thread_local LiveCount t_live;
    friend struct LiveCounters;

    unsigned m_referenceCount = 1;
};

// Casts an engine object to a subclass; null when it is not one.
template <typename T>
T* objectCast(Object* object) {
    return dynamic_cast<T*>(object);
}
template <typename T>
const T* objectCast(const Object* object) {
    return dynamic_cast<const T*>(object);
}

} // namespace engine
