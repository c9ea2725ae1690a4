#include "engine/base/Object.h"

#include "engine/base/AutoreleasePool.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// The live count is kept per thread, so making and destroying an object costs no locked
// instruction: each thread adds up what it makes and destroys on a counter of its own (an object
// may go on another thread than the one that made it; only the sum means anything), and the
// total is the sum of the counters of the running threads and of the threads that have ended.
struct Counters {
    std::mutex mutex;
    std::vector<const std::atomic<long>*> running;
    long ended = 0;
};

// Never destroyed: objects go and come in destructors of static objects at exit.
Counters& counters() {
    static Counters* const c = new Counters();
    return *c;
}

enum class CounterState : unsigned char { Unused, Counting, Gone };

// Trivially destructible, so they stay usable while the thread's other destructors run. Only this
// thread writes its counter; liveObjectCount reads it from others.
constinit thread_local std::atomic<long> t_live{0};
constinit thread_local CounterState t_state = CounterState::Unused;

// Moves an ending thread's count to the total of ended threads.
struct CounterReturn {
    CounterReturn() = default;
    CounterReturn(const CounterReturn&) = delete;
    CounterReturn& operator=(const CounterReturn&) = delete;
    ~CounterReturn() {
        Counters& c = counters();
        std::lock_guard<std::mutex> lock(c.mutex);
        c.ended += t_live.load(std::memory_order_relaxed);
        c.running.erase(std::find(c.running.begin(), c.running.end(), &t_live));
        t_state = CounterState::Gone;
    }
};

[[gnu::noinline]] void countSlowly(long delta) {
    Counters& c = counters();
    if (t_state == CounterState::Unused) {
        {
            std::lock_guard<std::mutex> lock(c.mutex);
            c.running.push_back(&t_live);
        }
        thread_local CounterReturn handBack;
        (void)handBack;
        t_state = CounterState::Counting;
    }
    if (t_state == CounterState::Counting) {
        t_live.store(t_live.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
        return;
    }
    std::lock_guard<std::mutex> lock(c.mutex);
    c.ended += delta;
}

inline void count(long delta) {
    if (t_state == CounterState::Counting) [[likely]] {
        t_live.store(t_live.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
        return;
    }
    countSlowly(delta);
}

} // namespace

Object::Object() { count(1); }

Object::~Object() { count(-1); }

Object* Object::autorelease() {
    AutoreleasePool::current()->addObject(this);
    return this;
}

long Object::liveObjectCount() {
    Counters& c = counters();
    std::lock_guard<std::mutex> lock(c.mutex);
    long total = c.ended;
    for (const std::atomic<long>* live : c.running) total += live->load(std::memory_order_relaxed);
    return total;
}

} // namespace engine
