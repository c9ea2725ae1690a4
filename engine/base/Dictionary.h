#pragma once

#include "engine/base/Object.h"
#include "engine/base/PoolAllocator.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Array;

// Map from keys to retained engine objects. Keys are all strings or all integers (the first key
// set decides). Keys enumerate in insertion order; replacing a value keeps the key's place.
class Dictionary : public Object {
public:
    enum class KeyType { None, String, Integer };

    struct Entry {
        Entry() = default;
        Entry(std::string_view key, Object* object) : stringKey(key), value(object) {}
        Entry(long key, Object* object) : integerKey(key), value(object) {}

        std::string stringKey; // used when the key type is String
        long integerKey = 0;   // used when the key type is Integer
        Object* value = nullptr;
    };

    static Dictionary* create();

    std::size_t count() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    KeyType keyType() const { return m_keyType; }

    // Borrowed; null when absent.
    Object* objectForKey(std::string_view key) const;
    Object* objectForKey(long key) const;

    // False (and nothing stored) for a null value or a key of the other kind.
    bool setObject(Object* value, std::string_view key);
    bool setObject(Object* value, long key);

    // A value for a string key, for setObjects.
    struct Member {
        std::string_view key;
        Object* value;
    };
    // As setObject for each member in turn (a repeated key keeps its first place and takes the
    // last value; null values are left out), for builders that have many members at once: room
    // is made for all of them first, and the look-ups of later keys start ahead of time. False
    // (and nothing stored) when the dictionary has integer keys.
    bool setObjects(const Member* members, std::size_t count);
    void removeObjectForKey(std::string_view key);
    void removeObjectForKey(long key);
    void removeAllObjects();
    // Room for this many entries without reallocation (for builders that know the count).
    void reserve(std::size_t count);

    // Keys in enumeration order: boxed strings or boxed integers (autoreleased array).
    Array* allKeys() const;
    // Values in enumeration order (autoreleased array).
    Array* allValues() const;

    // Enumeration in insertion order.
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    const Entry& entryAt(std::size_t index) const { return m_entries[index]; }

    // Equal when both hold the same keys with equal values (order does not matter).
    bool isEqual(const Object* other) const override;

    Dictionary() = default;
    ~Dictionary() override;

private:
    // Small dictionaries (the common case: descriptions, configuration) are searched linearly;
    // the hash index exists only beyond this many keys.
    static constexpr std::size_t kLinearSearchLimit = 16;

    // The hash index: open addressing over entry positions, at most two thirds full. It refers to the
    // keys in m_entries instead of holding copies.
    struct Slot {
        std::uint32_t entry = 0; // position in m_entries + 1; 0 for a free slot
        std::uint32_t hash = 0;  // low bits of the key's hash
    };
    // Where a key is: its entry (or -1) and the index slot that holds it, or the free slot where
    // it would go (when there is an index).
    struct Found {
        long entry;
        std::size_t slot;
        std::uint32_t hash; // the key's, when there is an index
    };

    template <typename Key>
    Found find(Key key) const;
    template <typename Key>
    bool set(Object* value, Key key);
    std::uint32_t hashAt(std::size_t index) const;
    void buildIndex(std::size_t slotCount);
    void dropIndex();
    void eraseAt(std::size_t index);

    KeyType m_keyType = KeyType::None;
    // Without an index: one bit (of 64) for each key present, so that most searches for a key
    // that is not there stop before comparing any key.
    std::uint64_t m_keyBits = 0;
    std::vector<Entry, PoolAllocator<Entry>> m_entries;
    Slot* m_index = nullptr; // null, or m_indexSlots slots (a power of two)
    std::uint32_t m_indexSlots = 0;
};

} // namespace engine
