#pragma once

#include <vector>

namespace engine {

class Object;

// A pool of pending releases. Pools form a per-thread stack: autorelease() adds to the top one.
// The main loop drains the bottom pool once a frame; a piece of work that makes many short-lived
// objects may push a pool of its own and pop it when done.
class AutoreleasePool {
public:
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    // The top pool of this thread; a bottom pool is made on first use. After the thread's stack
    // is gone (destructors that run at exit), a pool that is never drained.
    static AutoreleasePool* current();
    // Pushes a new pool on this thread's stack and returns it.
    static AutoreleasePool* push();
    // Drains and removes the top pool (the bottom pool is drained but kept).
    static void pop();
    // Number of pools on this thread's stack.
    static std::size_t depth();

    void addObject(Object* object);
    // Releases every object added so far (objects autoreleased while draining are released too).
    void drain();
    std::size_t size() const { return m_objects.size(); }

private:
    AutoreleasePool() = default;
    ~AutoreleasePool();

    std::vector<Object*> m_objects;
    friend struct PoolStack;
};

// Pushes a pool for the lifetime of a scope.
class AutoreleasePoolScope {
public:
    AutoreleasePoolScope() { AutoreleasePool::push(); }
    ~AutoreleasePoolScope() { AutoreleasePool::pop(); }
    AutoreleasePoolScope(const AutoreleasePoolScope&) = delete;
    AutoreleasePoolScope& operator=(const AutoreleasePoolScope&) = delete;
};

} // namespace engine
