#include "engine/base/ObjectPool.h"

#include <array>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kSmallStep = 16;
constexpr std::size_t kSmallLimit = 256;
constexpr std::size_t kLargeStep = 64;
constexpr std::size_t kSmallClasses = kSmallLimit / kSmallStep;
constexpr std::size_t kClassCount = kSmallClasses + (ObjectPool::kLargestBlock - kSmallLimit) / kLargeStep;
// A batch (what a thread exchanges with the store at once, and what one heap chunk is cut into)
// holds about this many bytes of blocks.
constexpr std::size_t kBatchBytes = 16 * 1024;

static_assert(kSmallStep >= __STDCPP_DEFAULT_NEW_ALIGNMENT__ && kLargeStep % kSmallStep == 0);

constexpr std::size_t classOf(std::size_t size) {
    if (size == 0) size = 1;
    return size <= kSmallLimit ? (size - 1) / kSmallStep : kSmallClasses + (size - kSmallLimit - 1) / kLargeStep;
}

constexpr std::size_t sizeOfClass(std::size_t c) {
    return c < kSmallClasses ? (c + 1) * kSmallStep : kSmallLimit + (c + 1 - kSmallClasses) * kLargeStep;
}

constexpr std::array<std::uint32_t, kClassCount> kBatchCount = [] {
    std::array<std::uint32_t, kClassCount> counts{};
    for (std::size_t c = 0; c < kClassCount; ++c) counts[c] = static_cast<std::uint32_t>(kBatchBytes / sizeOfClass(c));
    return counts;
}();

static_assert(sizeOfClass(kClassCount - 1) == ObjectPool::kLargestBlock &&
              classOf(ObjectPool::kLargestBlock) == kClassCount - 1);

enum class CacheState : unsigned char { Unused, Active, Gone };

} // namespace

// The thread caches and the store they share. A thread's cache is its lists (in ObjectPool, for
// the inline paths) and one spare batch per size: a full list becomes the spare, and an earlier
// spare goes to the store; an empty list takes the spare or a batch from the store.
struct ObjectPoolThread {
    using Block = ObjectPool::Block;
    using List = ObjectPool::List;
    static_assert(kClassCount == ObjectPool::kClassCount);

    // A list of free blocks of one size.
    struct Batch {
        Block* head = nullptr;
        std::uint32_t count = 0;

        void push(void* block) {
            head = new (block) Block{head};
            ++count;
        }
        void* pop() {
            Block* block = head;
            head = block->next;
            --count;
            return block;
        }
    };

    // What the threads share: batches handed back, and every chunk ever taken from the heap
    // (kept, so the pool's memory stays reachable to the end of the process).
    struct Store {
        std::mutex mutex;
        std::array<std::vector<Batch>, kClassCount> batches;
        std::vector<void*> chunks;
        std::size_t reservedBytes = 0;
    };

    // Never destroyed: objects released by destructors of static objects at exit come back here.
    static Store& store() {
        static Store* const s = new Store();
        return *s;
    }

    // A batch from the store, or a new chunk cut into one.
    static Batch takeBatch(std::size_t c) {
        Store& s = store();
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            std::vector<Batch>& batches = s.batches[c];
            if (!batches.empty()) {
                const Batch batch = batches.back();
                batches.pop_back();
                return batch;
            }
        }
        const std::size_t size = sizeOfClass(c);
        const std::size_t count = kBatchCount[c];
        auto* chunk = static_cast<char*>(::operator new(size * count));
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            try {
                s.chunks.push_back(chunk);
            } catch (...) {
                ::operator delete(chunk);
                throw;
            }
            s.reservedBytes += size * count;
        }
        Batch batch;
        for (std::size_t i = count; i-- > 0;) batch.push(chunk + i * size);
        return batch;
    }

    static void giveBatch(std::size_t c, Batch batch) {
        Store& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        s.batches[c].push_back(batch);
    }

    // Single blocks for a thread whose cache is gone (destructors that run after it at exit).
    static void* takeShared(std::size_t c) {
        Batch batch = takeBatch(c);
        void* block = batch.pop();
        if (batch.count > 0) giveBatch(c, batch);
        return block;
    }

    static void giveShared(std::size_t c, void* block) {
        Store& s = store();
        std::lock_guard<std::mutex> lock(s.mutex);
        std::vector<Batch>& batches = s.batches[c];
        if (batches.empty() || batches.back().count >= kBatchCount[c]) batches.push_back({});
        batches.back().push(block);
    }

    // Hands a thread's blocks to the store when the thread ends.
    struct CacheReturn {
        CacheReturn() = default;
        CacheReturn(const CacheReturn&) = delete;
        CacheReturn& operator=(const CacheReturn&) = delete;
        ~CacheReturn() {
            t_state = CacheState::Gone;
            for (std::size_t c = 0; c < kClassCount; ++c) {
                List& list = ObjectPool::t_lists[c];
                if (list.count > 0) giveBatch(c, Batch{list.head, list.count});
                list = List{};
                if (t_spares[c].count > 0) giveBatch(c, std::exchange(t_spares[c], {}));
            }
        }
    };

    static void activate() {
        thread_local CacheReturn handBack;
        (void)handBack;
        for (std::size_t c = 0; c < kClassCount; ++c) ObjectPool::t_lists[c].limit = kBatchCount[c];
        t_state = CacheState::Active;
    }

    static void* refill(std::size_t c) {
        if (t_state == CacheState::Gone) return takeShared(c);
        if (t_state == CacheState::Unused) activate();
        Batch batch = t_spares[c].count > 0 ? std::exchange(t_spares[c], {}) : takeBatch(c);
        void* block = batch.pop();
        List& list = ObjectPool::t_lists[c];
        list.head = batch.head;
        list.count = batch.count;
        return block;
    }

    static void overflow(std::size_t c, void* block) {
        if (t_state == CacheState::Gone) {
            giveShared(c, block);
            return;
        }
        if (t_state == CacheState::Unused) activate();
        List& list = ObjectPool::t_lists[c];
        if (list.count >= list.limit) {
            if (t_spares[c].count > 0) giveBatch(c, t_spares[c]);
            t_spares[c] = Batch{list.head, list.count};
            list.head = nullptr;
            list.count = 0;
        }
        list.head = new (block) Block{list.head};
        ++list.count;
    }

    // Trivially destructible, so they stay usable while the thread's other destructors run.
    static constinit thread_local std::array<Batch, kClassCount> t_spares;
    static constinit thread_local CacheState t_state;
};

constinit thread_local ObjectPool::List ObjectPool::t_lists[ObjectPool::kClassCount]{};
constinit thread_local std::array<ObjectPoolThread::Batch, kClassCount> ObjectPoolThread::t_spares{};
constinit thread_local CacheState ObjectPoolThread::t_state = CacheState::Unused;

void* ObjectPool::allocateSlowly(std::size_t size) {
    if (size > kLargestBlock) return ::operator new(size);
    const std::size_t c = classOf(size);
    List& list = t_lists[c];
    if (Block* block = list.head) {
        list.head = block->next;
        --list.count;
        return block;
    }
    return ObjectPoolThread::refill(c);
}

void ObjectPool::deallocateSlowly(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = classOf(size);
    List& list = t_lists[c];
    if (list.count < list.limit) {
        list.head = new (block) Block{list.head};
        ++list.count;
        return;
    }
    ObjectPoolThread::overflow(c, block);
}

std::size_t ObjectPool::blockSize(std::size_t size) { return size > kLargestBlock ? size : sizeOfClass(classOf(size)); }

std::size_t ObjectPool::reservedBytes() {
    ObjectPoolThread::Store& s = ObjectPoolThread::store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.reservedBytes;
}

} // namespace engine
