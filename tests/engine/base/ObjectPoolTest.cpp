#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "engine/base/ObjectPool.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace engine;

namespace {

std::vector<void*> take(std::size_t size, std::size_t count) {
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < count; ++i) blocks.push_back(ObjectPool::allocate(size));
    return blocks;
}

void giveBack(const std::vector<void*>& blocks, std::size_t size) {
    for (void* block : blocks) ObjectPool::deallocate(block, size);
}

} // namespace

// Every size gets a block of its own class, aligned as operator new aligns, that holds the size
// without touching its neighbours; sizes past the largest class come from the heap as asked.
TEST(ObjectPool, EverySizeGetsAnAlignedBlockOfItsOwn) {
    std::vector<std::pair<void*, std::size_t>> blocks;
    for (std::size_t size = 0; size <= ObjectPool::kLargestBlock + 100; size += size < 300 ? 1 : 7) {
        const std::size_t block = ObjectPool::blockSize(size);
        const std::size_t asked = std::max<std::size_t>(size, 1);
        const std::size_t slack = size > ObjectPool::kLargestBlock ? 1 : size > 256 ? 64 : 16;
        EXPECT_GE(block, asked) << size;
        EXPECT_LT(block, asked + slack) << size;
        void* p = ObjectPool::allocate(size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u) << size;
        std::memset(p, static_cast<int>(size & 0xFF), size);
        blocks.emplace_back(p, size);
    }
    for (const auto& [p, size] : blocks) {
        const auto* bytes = static_cast<const unsigned char*>(p);
        EXPECT_TRUE(std::all_of(bytes, bytes + size, [&](unsigned char b) { return b == (size & 0xFF); })) << size;
        ObjectPool::deallocate(p, size);
    }
}

TEST(ObjectPool, FreedBlocksAreReusedWithoutNewMemory) {
    constexpr std::size_t kSizes[] = {16, 40, 100, 256, 320, 1000};
    for (const std::size_t size : kSizes) {
        void* first = ObjectPool::allocate(size);
        ObjectPool::deallocate(first, size);
        // Sizes of one class share its blocks.
        void* again = ObjectPool::allocate(ObjectPool::blockSize(size));
        EXPECT_EQ(again, first) << size;
        ObjectPool::deallocate(again, ObjectPool::blockSize(size));

        giveBack(take(size, 5000), size); // warm: the memory for 5000 blocks exists now
        const std::size_t reserved = ObjectPool::reservedBytes();
        for (int round = 0; round < 5; ++round) giveBack(take(size, 5000), size);
        EXPECT_EQ(ObjectPool::reservedBytes(), reserved) << size;
    }
}

// Blocks freed on another thread than the one that took them, and blocks a thread still holds
// when it ends, are used again: a steady exchange of blocks between threads takes no new memory.
TEST(ObjectPool, BlocksMoveBetweenThreadsWithoutNewMemory) {
    constexpr std::size_t kSize = 48;
    constexpr std::size_t kCount = 20000;
    auto oneRound = [] {
        std::vector<void*> blocks;
        std::thread producer([&] { blocks = take(kSize, kCount); });
        producer.join();
        std::thread consumer([&] { giveBack(blocks, kSize); });
        consumer.join();
        // This thread's own exchange: take here, free on a thread that then ends.
        std::vector<void*> mine = take(kSize, kCount);
        std::thread([&] { giveBack(mine, kSize); }).join();
    };
    oneRound();
    oneRound();
    const std::size_t reserved = ObjectPool::reservedBytes();
    for (int round = 0; round < 5; ++round) oneRound();
    EXPECT_EQ(ObjectPool::reservedBytes(), reserved);
}

// The live count is right when objects are made on one thread and destroyed on another, also after
// the thread that made them has ended, and it comes back to where it was.
TEST(ObjectPool, LiveCountFollowsObjectsAcrossThreads) {
    const long before = Object::liveObjectCount();
    std::vector<Object*> made;
    std::thread([&] {
        for (int i = 0; i < 1000; ++i) made.push_back(i % 2 ? static_cast<Object*>(new Float(1.5f)) : new Array());
    }).join();
    EXPECT_EQ(Object::liveObjectCount(), before + 1000);
    for (std::size_t i = 0; i < 500; ++i) made[i]->release();
    EXPECT_EQ(Object::liveObjectCount(), before + 500);
    std::thread([&] {
        for (std::size_t i = 500; i < made.size(); ++i) made[i]->release();
        EXPECT_EQ(Object::liveObjectCount(), before);
    }).join();
    EXPECT_EQ(Object::liveObjectCount(), before);
}

// Objects and their containers' buffers in pooled memory: building and freeing the same shape of
// objects again takes no new memory, and nothing stays alive.
TEST(ObjectPool, RepeatedObjectTreesTakeNoNewMemory) {
    auto build = [] {
        AutoreleasePoolScope scope;
        Array* list = Array::create();
        for (int i = 0; i < 2000; ++i) {
            Dictionary* d = Dictionary::create();
            d->setObject(String::create("a text well past the in-place capacity of a std::string"), "text");
            d->setObject(Float::create(static_cast<float>(i)), "number");
            d->setObject(Bool::create(i % 2 == 0), "flag");
            list->addObject(d);
        }
    };
    const long before = Object::liveObjectCount();
    build();
    const std::size_t reserved = ObjectPool::reservedBytes();
    for (int round = 0; round < 5; ++round) build();
    EXPECT_EQ(Object::liveObjectCount(), before);
#if LB_OBJECT_POOL
    EXPECT_EQ(ObjectPool::reservedBytes(), reserved);
#else
    (void)reserved;
#endif
}
