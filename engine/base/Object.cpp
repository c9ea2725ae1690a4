#include "engine/base/Object.h"

#include "engine/base/AutoreleasePool.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {

// Each thread adds up the objects it makes and destroys on a counter of its own (an object may go
// on another thread than the one that made it; only the sum means anything). The total is the sum
// of the counters of the running threads and of the threads that have ended.
struct LiveCounters {
    std::mutex mutex;
    std::vector<const std::atomic<long>*> running;
    long ended = 0;

    // Never destroyed: objects go and come in destructors of static objects at exit.
    static LiveCounters& get() {
        static LiveCounters* const counters = new LiveCounters();
        return *counters;
    }

    // Moves an ending thread's count to the total of ended threads.
    struct Return {
        Return() = default;
        Return(const Return&) = delete;
        Return& operator=(const Return&) = delete;
        ~Return() {
            LiveCounters& c = get();
            std::lock_guard<std::mutex> lock(c.mutex);
            c.ended += Object::t_live.count.load(std::memory_order_relaxed);
            c.running.erase(std::find(c.running.begin(), c.running.end(), &Object::t_live.count));
            Object::t_live.counting = false;
            t_gone = true;
        }
    };

    // Trivially destructible, so it stays readable while the thread's other destructors run.
    static constinit thread_local bool t_gone;
};

constinit thread_local Object::LiveCount Object::t_live{};
constinit thread_local bool LiveCounters::t_gone = false;

void Object::countLiveSlowly(long delta) {
    LiveCounters& c = LiveCounters::get();
    if (!LiveCounters::t_gone) {
        {
            std::lock_guard<std::mutex> lock(c.mutex);
            c.running.push_back(&t_live.count);
        }
        thread_local LiveCounters::Return handBack;
        (void)handBack;
        t_live.counting = true;
        t_live.count.store(t_live.count.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
        return;
    }
    std::lock_guard<std::mutex> lock(c.mutex);
    c.ended += delta;
}

Object::~Object() { countLive(-1); }

Object* Object::autorelease() {
    AutoreleasePool::current()->addObject(this);
    return this;
}

long Object::liveObjectCount() {
    LiveCounters& c = LiveCounters::get();
    std::lock_guard<std::mutex> lock(c.mutex);
    long total = c.ended;
    for (const std::atomic<long>* live : c.running) total += live->load(std::memory_order_relaxed);
    return total;
}

} // namespace engine
