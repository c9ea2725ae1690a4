#include "engine/base/Dictionary.h"

#include "engine/base/Array.h"
#include "engine/base/Boxed.h"
#include "engine/base/String.h"

#include <utility>

namespace engine {

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

Dictionary::~Dictionary() { removeAllObjects(); }

Object* Dictionary::objectForKey(std::string_view key) const {
    if (m_keyType != KeyType::String) return nullptr;
    const long index = findString(key);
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
    if (const long index = findString(key); index >= 0) {
        std::exchange(m_entries[static_cast<std::size_t>(index)].value, value)->release();
        return true;
    }
    m_entries.push_back(Entry{std::string(key), 0, value});
    if (!m_stringIndex.empty()) {
        m_stringIndex.emplace(m_entries.back().stringKey, m_entries.size() - 1);
    } else if (m_entries.size() > kLinearSearchLimit) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) m_stringIndex.emplace(m_entries[i].stringKey, i);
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
    const long index = findString(key);
    if (index < 0) return;
    if (!m_stringIndex.empty()) m_stringIndex.erase(m_stringIndex.find(key));
    eraseAt(static_cast<std::size_t>(index));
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
    reindexFrom(index);
    value->release();
}

void Dictionary::reindexFrom(std::size_t index) {
    for (std::size_t i = index; i < m_entries.size(); ++i) {
        if (m_keyType == KeyType::String) {
            if (!m_stringIndex.empty()) m_stringIndex.find(m_entries[i].stringKey)->second = i;
        } else {
            m_integerIndex[m_entries[i].integerKey] = i;
        }
    }
}

long Dictionary::findString(std::string_view key) const {
    if (!m_stringIndex.empty()) {
        auto it = m_stringIndex.find(key);
        return it == m_stringIndex.end() ? -1 : static_cast<long>(it->second);
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].stringKey == key) return static_cast<long>(i);
    }
    return -1;
}

void Dictionary::reserve(std::size_t count) { m_entries.reserve(count); }

void Dictionary::removeAllObjects() {
    std::vector<Entry> entries = std::exchange(m_entries, {});
    m_stringIndex.clear();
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
