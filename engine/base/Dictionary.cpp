/*
 * Maps string or integer keys to retained objects, with the entries in a vector in insertion
 * order. Up to 16 keys are normally searched linearly behind a 64-bit filter; beyond that a hash
 * index holds positions in the vector. Single-key calls go through find, while setObjects probes
 * the index itself for large batches so that memory fetches overlap. A change to the vector's keys
 * must be carried over to the filter or the index, whichever is in use.
 */
#include "engine/base/Dictionary.h"

#include "engine/base/Array.h"
#include "engine/base/Boxed.h"
#include "engine/base/String.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

Dictionary::~Dictionary() { removeAllObjects(); }

namespace {

std::uint32_t hashOf(std::string_view key) { return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key)); }
std::uint32_t hashOf(long key) {
    // The upper half of the product is taken because its low bits depend only on the key's low
    // bits, which would crowd keys that are multiples of a power of two.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15u) >> 32);
}

// A key's bit in Dictionary::m_keyBits: cheap, from its length and end bytes.
std::uint64_t bitOf(std::string_view key) {
    // For "ab" the sum is 2 * 13 + 97 * 5 + 98 = 609, and 609 & 63 gives bit 33. Different keys
    // may share a bit.
    std::size_t mix = key.size() * 13;
    if (!key.empty()) mix += static_cast<unsigned char>(key.front()) * 5u + static_cast<unsigned char>(key.back());
    return std::uint64_t{1} << (mix & 63);
}
std::uint64_t bitOf(long key) { return std::uint64_t{1} << (static_cast<std::uint64_t>(key) & 63); }

bool matches(const Dictionary::Entry& entry, std::string_view key) { return entry.stringKey == key; }
bool matches(const Dictionary::Entry& entry, long key) { return entry.integerKey == key; }

template <typename Key>
constexpr Dictionary::KeyType kindOf() {
    return std::is_same_v<Key, long> ? Dictionary::KeyType::Integer : Dictionary::KeyType::String;
}

// Whether an index of this many slots has room for this many keys (at most two thirds full).
bool hasRoom(std::size_t slots, std::size_t keys) { return keys * 3 <= slots * 2; }

// Index slots for this many keys: the smallest power of two with room for them.
std::size_t slotsFor(std::size_t keys) {
    // 32 slots take up to 21 keys (63 <= 64); 22 keys need 64 slots.
    std::size_t slots = 32;
    while (!hasRoom(slots, keys)) slots *= 2;
    return slots;
}

} // namespace

// Needs at least one free slot when there is an index, or the probe for an absent key would not
// end; the two-thirds limit ensures it.
template <typename Key>
Dictionary::Found Dictionary::find(Key key) const {
    if (m_index == nullptr) {
        // A clear bit proves the key absent; a set bit may come from another key, so the entries
        // must still be compared.
        if ((m_keyBits & bitOf(key)) == 0) return {-1, 0, 0};
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (matches(m_entries[i], key)) return {static_cast<long>(i), 0, 0};
        }
        return {-1, 0, 0};
    }
    const std::uint32_t hash = hashOf(key);
    const std::size_t mask = m_indexSlots - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& s = m_index[slot];
        // A free slot ends the key's probe run, and set() can fill this very slot.
        if (s.entry == 0) return {-1, slot, hash};
        // Comparing the stored hashes first avoids most string comparisons with unrelated keys.
        if (s.hash == hash && matches(m_entries[s.entry - 1], key)) return {static_cast<long>(s.entry - 1), slot, hash};
    }
}

template <typename Key>
bool Dictionary::set(Object* value, Key key) {
    constexpr KeyType kind = kindOf<Key>();
    if (!value || (m_keyType != KeyType::None && m_keyType != kind)) return false;
    m_keyType = kind;
    // Retained before the old value is released, so that setting the same object again cannot
    // destroy it.
    value->retain();
    const Found found = find(key);
    if (found.entry >= 0) {
        std::exchange(m_entries[static_cast<std::size_t>(found.entry)].value, value)->release();
        return true;
    }
    m_entries.emplace_back(key, value);
    const std::size_t count = m_entries.size();
    if (m_index != nullptr && hasRoom(m_indexSlots, count)) {
        // The slot from find is still right: appending an entry does not touch the index, and
        // slots hold positions, not pointers.
        m_index[found.slot] = Slot{static_cast<std::uint32_t>(count), found.hash};
    } else if (count > kLinearSearchLimit) {
        // Sized for the room the entries have, so a dictionary filled after reserve() builds
        // its index once.
        buildIndex(slotsFor(std::max(count, m_entries.capacity())));
    } else {
        // The filter is kept up only while there is no index; buildIndex leaves it stale, and find
        // then ignores it.
        m_keyBits |= bitOf(key);
    }
    return true;
}

Object* Dictionary::objectForKey(std::string_view key) const {
    // Integer entries have an empty stringKey, so without this check an empty key could match one
    // of them.
    if (m_keyType != KeyType::String) return nullptr;
    const long index = find(key).entry;
    return index < 0 ? nullptr : m_entries[static_cast<std::size_t>(index)].value;
}

Object* Dictionary::objectForKey(long key) const {
    // String entries have integerKey 0, so without this check key 0 could match one of them.
    if (m_keyType != KeyType::Integer) return nullptr;
    const long index = find(key).entry;
    return index < 0 ? nullptr : m_entries[static_cast<std::size_t>(index)].value;
}

bool Dictionary::setObject(Object* value, std::string_view key) { return set(value, key); }

bool Dictionary::setObject(Object* value, long key) { return set(value, key); }

bool Dictionary::setObjects(const Member* members, std::size_t count) {
    if (m_keyType == KeyType::Integer) return false;
    reserve(m_entries.size() + count);
    // Small results go through set(), which keeps the filter up to date.
    if (m_index == nullptr && m_entries.size() + count <= kLinearSearchLimit) {
        for (std::size_t i = 0; i < count; ++i) set(members[i].value, members[i].key);
        return true;
    }
    m_keyType = KeyType::String;
    // Room is made for all members before the loop, counting repeats too, so the index and mask
    // stay fixed in it. With 10 entries and 20 members, 30 keys get 64 slots.
    if (m_index == nullptr || !hasRoom(m_indexSlots, m_entries.size() + count)) {
        buildIndex(slotsFor(m_entries.size() + count));
    }
    // While member i is set, the key of member i + kAhead is hashed and its index slot and value
    // fetched, so that the misses of a large dictionary's look-ups overlap.
    constexpr std::size_t kAhead = 8;
    const std::size_t mask = m_indexSlots - 1;
    std::uint32_t hashes[kAhead];
    auto start = [&](std::size_t i) {
        if (i + kAhead < count) __builtin_prefetch(members[i + kAhead].key.data());
        const std::uint32_t hash = hashOf(members[i].key);
        hashes[i % kAhead] = hash;
        __builtin_prefetch(&m_index[hash & mask], 1);
        // A null value may be prefetched too: a prefetch of a bad address does not fault.
        __builtin_prefetch(members[i].value, 1);
    };
    // Starts the first eight members; from then on the main loop starts one more for each it sets.
    for (std::size_t i = 0; i < std::min(count, kAhead); ++i) start(i);
    for (std::size_t i = 0; i < count; ++i) {
        // Read before start(i + kAhead), which overwrites the same place in the ring of eight
        // hashes.
        const std::uint32_t hash = hashes[i % kAhead];
        if (i + kAhead < count) start(i + kAhead);
        const Member& member = members[i];
        if (member.value == nullptr) continue;
        member.value->retain();
        std::size_t slot = hash & mask;
        // Stops at the key's own slot or at the first free one.
        while (m_index[slot].entry != 0 &&
               (m_index[slot].hash != hash || m_entries[m_index[slot].entry - 1].stringKey != member.key)) {
            slot = (slot + 1) & mask;
        }
        if (m_index[slot].entry != 0) {
            std::exchange(m_entries[m_index[slot].entry - 1].value, member.value)->release();
            continue;
        }
        m_entries.emplace_back(member.key, member.value);
        // The size after the append is the new entry's position plus one, as Slot expects.
        m_index[slot] = Slot{static_cast<std::uint32_t>(m_entries.size()), hash};
    }
    return true;
}

void Dictionary::removeObjectForKey(std::string_view key) {
    if (m_keyType != KeyType::String) return;
    const long index = find(key).entry;
    if (index >= 0) eraseAt(static_cast<std::size_t>(index));
}

void Dictionary::removeObjectForKey(long key) {
    if (m_keyType != KeyType::Integer) return;
    const long index = find(key).entry;
    if (index >= 0) eraseAt(static_cast<std::size_t>(index));
}

void Dictionary::eraseAt(std::size_t index) {
    Object* value = m_entries[index].value;
    m_entries.erase(m_entries.begin() + static_cast<long>(index));
    // The later entries moved down one place.
    if (m_index != nullptr) {
        // Positions after the erased one are now too high by one in the old index. Rebuilding also
        // leaves no gap that would cut a probe run short.
        buildIndex(m_indexSlots);
    } else {
        // Several keys may share a bit, so the erased key's bit cannot simply be cleared.
        m_keyBits = 0;
        for (const Entry& entry : m_entries) {
            m_keyBits |= m_keyType == KeyType::Integer ? bitOf(entry.integerKey) : bitOf(entry.stringKey);
        }
    }
    // Released last, when entries and look-up data agree again, as this may destroy the value.
    value->release();
}

std::uint32_t Dictionary::hashAt(std::size_t index) const {
    const Entry& entry = m_entries[index];
    return m_keyType == KeyType::Integer ? hashOf(entry.integerKey) : hashOf(entry.stringKey);
}

// slotCount must be a power of two, for the mask, and larger than the number of entries, for the
// probing to end.
void Dictionary::buildIndex(std::size_t slotCount) {
    Slot* index = PoolAllocator<Slot>().allocate(slotCount);
    std::uninitialized_fill_n(index, slotCount, Slot{});
    const std::size_t mask = slotCount - 1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const std::uint32_t hash = hashAt(i);
        std::size_t slot = hash & mask;
        while (index[slot].entry != 0) slot = (slot + 1) & mask;
        index[slot] = Slot{static_cast<std::uint32_t>(i + 1), hash};
    }
    // Frees the old slots by their old count, so it must run before m_indexSlots changes.
    dropIndex();
    m_index = index;
    m_indexSlots = static_cast<std::uint32_t>(slotCount);
}

void Dictionary::dropIndex() {
    if (m_index != nullptr) PoolAllocator<Slot>().deallocate(m_index, m_indexSlots);
    m_index = nullptr;
    m_indexSlots = 0;
}

void Dictionary::reserve(std::size_t count) { m_entries.reserve(count); }

void Dictionary::removeAllObjects() {
    // The entries are moved out first, so the dictionary is already empty while values are
    // released. The key type stays as it was.
    auto entries = std::exchange(m_entries, {});
    dropIndex();
    m_keyBits = 0;
    // The values are rarely still in the cache: each is fetched a few steps before its release.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i + kAhead < entries.size()) __builtin_prefetch(entries[i + kAhead].value, 1);
        entries[i].value->release();
    }
}

Array* Dictionary::allKeys() const {
    Array* keys = Array::createWithCapacity(m_entries.size());
    for (const Entry& e : m_entries) {
        if (m_keyType == KeyType::String) {
            keys->addObject(String::create(e.stringKey));
        } else {
            keys->addObject(Integer::create(static_cast<int>(e.integerKey)));
        }
    }
    return keys;
}

Array* Dictionary::allValues() const {
    Array* values = Array::createWithCapacity(m_entries.size());
    for (const Entry& e : m_entries) values->addObject(e.value);
    return values;
}

bool Dictionary::isEqual(const Object* other) const {
    if (other == this) return true;
    const auto* d = objectCast<Dictionary>(other);
    if (!d || d->count() != count()) return false;
    // Keys are unique, so with equal counts it is enough to find each of these keys in the other.
    // Two empty dictionaries are equal whatever their key types.
    for (const Entry& e : m_entries) {
        Object* theirs = m_keyType == KeyType::String ? d->objectForKey(std::string_view(e.stringKey))
                                                      : d->objectForKey(e.integerKey);
        if (!theirs || !e.value->isEqual(theirs)) return false;
    }
    return true;
}

} // namespace engine
