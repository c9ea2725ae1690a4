#include "engine/base/Dictionary.h"

#include "engine/base/Array.h"
#include "engine/base/Boxed.h"
#include "engine/base/String.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace engine {

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

Dictionary::~Dictionary() { removeAllObjects(); }

namespace {

std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

// Index slots for this many keys: a power of two, at least twice as many.
std::size_t slotsFor(std::size_t keys) {
    std::size_t slots = 32;
    while (slots < keys * 2) slots *= 2;
    return slots;
}

} // namespace

Object* Dictionary::objectForKey(std::string_view key) const {
    if (m_keyType != KeyType::String) return nullptr;
    const long index = findString(key).entry;
    return index < 0 ? nullptr : m_entries[static_cast<std::size_t>(index)].value;
}

Object* Dictionary::objectForKey(long key) const {
    if (m_keyType != KeyType::Integer) return nullptr;
    auto it = m_integerIndex.find(key);
    return it == m_integerIndex.end() ? nullptr : m_entries[it->second].value;
}

bool Dictionary::setObject(Object* value, std::string_view key) {
    if (!value || m_keyType == KeyType::Integer) return false;
    m_keyType = KeyType::String;
    value->retain();
    const Found found = findString(key);
    if (found.entry >= 0) {
        std::exchange(m_entries[static_cast<std::size_t>(found.entry)].value, value)->release();
        return true;
    }
    m_entries.push_back(Entry{std::string(key), 0, value});
    const std::size_t count = m_entries.size();
    if (!m_stringIndex.empty() && count * 2 <= m_stringIndex.size()) {
        m_stringIndex[found.slot] = Slot{static_cast<std::uint32_t>(count), found.hash};
    } else if (count > kLinearSearchLimit) {
        // Sized for the room the entries have, so a dictionary filled after reserve() builds
        // its index once.
        buildStringIndex(slotsFor(std::max(count, m_entries.capacity())));
    }
    return true;
}

bool Dictionary::setObject(Object* value, long key) {
    if (!value || m_keyType == KeyType::String) return false;
    m_keyType = KeyType::Integer;
    value->retain();
    auto it = m_integerIndex.find(key);
    if (it != m_integerIndex.end()) {
        std::exchange(m_entries[it->second].value, value)->release();
        return true;
    }
    m_integerIndex.emplace(key, m_entries.size());
    m_entries.push_back(Entry{{}, key, value});
    return true;
}

void Dictionary::removeObjectForKey(std::string_view key) {
    if (m_keyType != KeyType::String) return;
    const long index = findString(key).entry;
    if (index >= 0) eraseAt(static_cast<std::size_t>(index));
}

void Dictionary::removeObjectForKey(long key) {
    if (m_keyType != KeyType::Integer) return;
    auto it = m_integerIndex.find(key);
    if (it == m_integerIndex.end()) return;
    const std::size_t index = it->second;
    m_integerIndex.erase(it);
    eraseAt(index);
}

void Dictionary::eraseAt(std::size_t index) {
    Object* value = m_entries[index].value;
    m_entries.erase(m_entries.begin() + static_cast<long>(index));
    // The later entries moved down one place.
    if (m_keyType == KeyType::String) {
        if (!m_stringIndex.empty()) buildStringIndex(m_stringIndex.size());
    } else {
        for (std::size_t i = index; i < m_entries.size(); ++i) m_integerIndex[m_entries[i].integerKey] = i;
    }
    value->release();
}

void Dictionary::buildStringIndex(std::size_t slotCount) {
    std::vector<Slot, PoolAllocator<Slot>> index(slotCount);
    const std::size_t mask = slotCount - 1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const auto hash = static_cast<std::uint32_t>(hashOf(m_entries[i].stringKey));
        std::size_t slot = hash & mask;
        while (index[slot].entry != 0) slot = (slot + 1) & mask;
        index[slot] = Slot{static_cast<std::uint32_t>(i + 1), hash};
    }
    m_stringIndex = std::move(index);
}

Dictionary::Found Dictionary::findString(std::string_view key) const {
    if (m_stringIndex.empty()) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].stringKey == key) return {static_cast<long>(i), 0, 0};
        }
        return {-1, 0, 0};
    }
    const auto hash = static_cast<std::uint32_t>(hashOf(key));
    const std::size_t mask = m_stringIndex.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& s = m_stringIndex[slot];
        if (s.entry == 0) return {-1, slot, hash};
        if (s.hash == hash && m_entries[s.entry - 1].stringKey == key) return {static_cast<long>(s.entry - 1), slot, hash};
    }
}

void Dictionary::reserve(std::size_t count) { m_entries.reserve(count); }

void Dictionary::removeAllObjects() {
    auto entries = std::exchange(m_entries, {});
    m_stringIndex = {};
    m_integerIndex.clear();
    for (Entry& e : entries) e.value->release();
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
    for (const Entry& e : m_entries) {
        Object* theirs = m_keyType == KeyType::String ? d->objectForKey(std::string_view(e.stringKey))
                                                      : d->objectForKey(e.integerKey);
        if (!theirs || !e.value->isEqual(theirs)) return false;
    }
    return true;
}

} // namespace engine
