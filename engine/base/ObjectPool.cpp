#include "engine/base/ObjectPool.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <new>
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

static_assert(sizeOfClass(kClassCount - 1) == ObjectPool::kLargestBlock && classOf(ObjectPool::kLargestBlock) == kClassCount - 1);

struct FreeBlock {
    FreeBlock* next;
};

// A list of free blocks of one size.
struct Batch {
    FreeBlock* head = nullptr;
    std::size_t count = 0;

    void push(void* block) {
        head = new (block) FreeBlock{head};
        ++count;
    }
    void* pop() {
        FreeBlock* block = head;
        head = block->next;
        --count;
        return block;
    }
};

// What the threads share: batches handed back, and every chunk ever taken from the heap (kept, so
// the pool's memory stays reachable to the end of the process).
struct Store {
    std::mutex mutex;
    std::array<std::vector<Batch>, kClassCount> batches;
    std::vector<void*> chunks;
    std::size_t reservedBytes = 0;
};

// Never destroyed: objects released by destructors of static objects at exit come back here.
Store& store() {
    static Store* const s = new Store();
    return *s;
}

// A batch from the store, or a new chunk cut into one.
Batch takeBatch(std::size_t c) {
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

void giveBatch(std::size_t c, Batch batch) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.batches[c].push_back(batch);
}

// Single blocks for a thread whose cache is gone (destructors that run after it at thread exit).
void* takeShared(std::size_t c) {
    Batch batch = takeBatch(c);
    void* block = batch.pop();
    if (batch.count > 0) giveBatch(c, batch);
    return block;
}

void giveShared(std::size_t c, void* block) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<Batch>& batches = s.batches[c];
    if (batches.empty() || batches.back().count >= kBatchCount[c]) batches.push_back({});
    batches.back().push(block);
}

enum class CacheState : unsigned char { Unused, Active, Gone };

// A thread's blocks: allocations take from `current`; a full `current` becomes the spare, and an
// earlier spare goes to the store.
struct ClassCache {
    Batch current;
    Batch spare;
};

struct ThreadCache {
    std::array<ClassCache, kClassCount> classes;
    CacheState state = CacheState::Unused;
};

// Trivially destructible, so it stays usable while the thread's other destructors run.
constinit thread_local ThreadCache t_cache{};

// Hands a thread's blocks to the store when the thread ends.
struct CacheReturn {
    CacheReturn() = default;
    CacheReturn(const CacheReturn&) = delete;
    CacheReturn& operator=(const CacheReturn&) = delete;
    ~CacheReturn() {
        ThreadCache& cache = t_cache;
        cache.state = CacheState::Gone;
        for (std::size_t c = 0; c < kClassCount; ++c) {
            ClassCache& cc = cache.classes[c];
            if (cc.current.count > 0) giveBatch(c, std::exchange(cc.current, {}));
            if (cc.spare.count > 0) giveBatch(c, std::exchange(cc.spare, {}));
        }
    }
};

void activate(ThreadCache& cache) {
    thread_local CacheReturn handBack;
    (void)handBack;
    cache.state = CacheState::Active;
}

[[gnu::noinline]] void* refill(std::size_t c) {
    ThreadCache& cache = t_cache;
    if (cache.state == CacheState::Gone) return takeShared(c);
    if (cache.state == CacheState::Unused) activate(cache);
    ClassCache& cc = cache.classes[c];
    cc.current = cc.spare.count > 0 ? std::exchange(cc.spare, {}) : takeBatch(c);
    return cc.current.pop();
}

[[gnu::noinline]] void overflow(std::size_t c, void* block) {
    ThreadCache& cache = t_cache;
    if (cache.state == CacheState::Gone) {
        giveShared(c, block);
        return;
    }
    if (cache.state == CacheState::Unused) activate(cache);
    ClassCache& cc = cache.classes[c];
    if (cc.current.count >= kBatchCount[c]) {
        if (cc.spare.count > 0) giveBatch(c, cc.spare);
        cc.spare = std::exchange(cc.current, {});
    }
    cc.current.push(block);
}

} // namespace

void* ObjectPool::allocate(std::size_t size) {
    if (size > kLargestBlock) return ::operator new(size);
    const std::size_t c = classOf(size);
    Batch& current = t_cache.classes[c].current;
    if (current.head != nullptr) [[likely]] return current.pop();
    return refill(c);
}

void ObjectPool::deallocate(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = classOf(size);
    ThreadCache& cache = t_cache;
    Batch& current = cache.classes[c].current;
    if (cache.state == CacheState::Active && current.count < kBatchCount[c]) [[likely]] {
        current.push(block);
        return;
    }
    overflow(c, block);
}

std::size_t ObjectPool::blockSize(std::size_t size) { return size > kLargestBlock ? size : sizeOfClass(classOf(size)); }

std::size_t ObjectPool::reservedBytes() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.reservedBytes;
}

} // namespace engine
