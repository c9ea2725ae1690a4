#include "engine/base/AutoreleasePool.h"

#include "engine/base/Object.h"

#include <utility>

namespace engine {

namespace {
// Set once this thread's stack is gone (at thread or process exit); trivially destructible, so it
// stays readable while later destructors run.
thread_local bool t_stackGone = false;
} // namespace

struct PoolStack {
    std::vector<AutoreleasePool*> pools;
    ~PoolStack() {
        while (!pools.empty()) {
            AutoreleasePool* pool = pools.back();
            pool->drain();
            pools.pop_back();
            delete pool;
        }
        t_stackGone = true;
    }
    // Objects autoreleased after the stack is gone (by destructors of static objects, which run
    // after the main thread's thread-locals): kept, reachable, to the end of the process.
    static AutoreleasePool* latePool() {
        static AutoreleasePool* pool = new AutoreleasePool();
        return pool;
    }
};

namespace {
PoolStack& stack() {
    thread_local PoolStack s;
    return s;
}
} // namespace

AutoreleasePool::~AutoreleasePool() { drain(); }

AutoreleasePool* AutoreleasePool::current() {
    if (t_stackGone) return PoolStack::latePool();
    PoolStack& s = stack();
    if (s.pools.empty()) s.pools.push_back(new AutoreleasePool());
    return s.pools.back();
}

AutoreleasePool* AutoreleasePool::push() {
    if (t_stackGone) return PoolStack::latePool();
    current();
    auto* pool = new AutoreleasePool();
    stack().pools.push_back(pool);
    return pool;
}

void AutoreleasePool::pop() {
    if (t_stackGone) return;
    PoolStack& s = stack();
    if (s.pools.empty()) return;
    if (s.pools.size() == 1) {
        s.pools.back()->drain();
        return;
    }
    AutoreleasePool* pool = s.pools.back();
    pool->drain();
    s.pools.pop_back();
    delete pool;
}

std::size_t AutoreleasePool::depth() { return t_stackGone ? 0 : stack().pools.size(); }

void AutoreleasePool::addObject(Object* object) {
    if (object) m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may autorelease more objects into this pool; keep going until it stays empty.
    while (!m_objects.empty()) {
        std::vector<Object*> batch = std::exchange(m_objects, {});
        for (Object* object : batch) object->release();
    }
}

} // namespace engine
