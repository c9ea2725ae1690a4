#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace engine {

// Memory for engine objects and the buffers of the containers: blocks of a few sizes kept on free
// lists instead of going back to the heap, so that decoding or building thousands of small objects
// and freeing them again costs a list operation each.
//
// Each thread takes and returns blocks through a cache of its own, without a lock. The caches
// exchange whole batches of blocks with a shared store: a block freed on another thread than the
// one that took it is reused all the same, a thread keeps at most two batches of each size, and a
// thread that ends hands its blocks back. Memory taken from the heap for blocks stays in the pool
// for the life of the process. Sizes above kLargestBlock go to the heap directly.
//
// Objects use it unless the build turns it off (LB_OBJECT_POOL, off in the sanitizer and fuzz
// builds, where every object must be a heap block of its own for use-after-free and leak checks).
class ObjectPool {
public:
    ObjectPool() = delete;

    // Block sizes: multiples of 16 bytes up to 256, then of 64 bytes up to kLargestBlock.
    static constexpr std::size_t kLargestBlock = 1024;

    // A block of at least `size` bytes, aligned as operator new aligns; throws std::bad_alloc
    // when the heap has no memory left.
    static void* allocate(std::size_t size) {
        if (size <= kSmallLimit) {
            List& list = t_lists[smallClassOf(size)];
            if (Block* block = list.head) [[likely]] {
                list.head = block->next;
                --list.count;
                // Freed blocks come back in no useful order and are rarely still in the cache:
                // fetch the next one while this one is being filled.
                __builtin_prefetch(list.head, 1);
                return block;
            }
        }
        return allocateSlowly(size);
    }
    // Gives back a block of allocate(size); `size` must be the one it was allocated with.
    static void deallocate(void* block, std::size_t size) noexcept {
        if (size <= kSmallLimit && block != nullptr) {
            List& list = t_lists[smallClassOf(size)];
            if (list.count < list.limit) [[likely]] {
                list.head = new (block) Block{list.head};
                ++list.count;
                return;
            }
        }
        deallocateSlowly(block, size);
    }

    // The size of the block that allocate(size) hands out (`size` itself above kLargestBlock).
    static std::size_t blockSize(std::size_t size);
    // Bytes taken from the heap for pooled blocks so far, in use or free.
    static std::size_t reservedBytes();

private:
    static constexpr std::size_t kSmallStep = 16;
    static constexpr std::size_t kSmallLimit = 256;
    static constexpr std::size_t kLargeStep = 64;
    static constexpr std::size_t kClassCount = kSmallLimit / kSmallStep + (kLargestBlock - kSmallLimit) / kLargeStep;

    struct Block {
        Block* next;
    };
    // The free blocks of one size that this thread takes from first. `limit` is how many it may
    // hold: 0 before the thread's cache is set up and after it is gone, which sends every block
    // given back to the slow path.
    struct List {
        Block* head = nullptr;
        std::uint32_t count = 0;
        std::uint32_t limit = 0;
    };

    static constexpr std::size_t smallClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kSmallStep; }
    static void* allocateSlowly(std::size_t size);
    static void deallocateSlowly(void* block, std::size_t size) noexcept;

    static constinit thread_local List t_lists[kClassCount];

    friend struct ObjectPoolThread;
};

} // namespace engine
