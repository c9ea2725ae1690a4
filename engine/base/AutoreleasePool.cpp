#include "engine/base/AutoreleasePool.h"

#include "engine/base/Object.h"

#include <utility>

namespace engine {

struct PoolStack {
    std::vector<AutoreleasePool*> pools;
    ~PoolStack() {
        while (!pools.empty()) {
            AutoreleasePool* pool = pools.back();
            pool->drain();
            pools.pop_back();
            delete pool;
        }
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
    PoolStack& s = stack();
    if (s.pools.empty()) s.pools.push_back(new AutoreleasePool());
    return s.pools.back();
}

AutoreleasePool* AutoreleasePool::push() {
    current();
    auto* pool = new AutoreleasePool();
    stack().pools.push_back(pool);
    return pool;
}

void AutoreleasePool::pop() {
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

std::size_t AutoreleasePool::depth() { return stack().pools.size(); }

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
