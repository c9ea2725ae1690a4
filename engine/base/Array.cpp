/*
 * Keeps an ordered list that owns one reference per slot, so an object listed twice is retained
 * twice. Releasing can destroy an object and run code that comes back to this array; the methods
 * that take objects out therefore update the list first and release afterwards.
 */
#include "engine/base/Array.h"

#include <algorithm>
#include <utility>

namespace engine {

Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Array* Array::createWithCapacity(std::size_t capacity) {
    Array* a = create();
    a->m_items.reserve(capacity);
    return a;
}

// The vector holds raw pointers and would drop them without releasing the objects.
Array::~Array() { removeAllObjects(); }

Object* Array::objectAtIndex(std::size_t index) const {
    return index < m_items.size() ? m_items[index] : nullptr;
}

bool Array::addObject(Object* object) {
    if (!object) return false;
    object->retain();
    m_items.push_back(object);
    return true;
}

bool Array::insertObject(Object* object, std::size_t index) {
    // An index equal to the count is accepted and appends.
    if (!object || index > m_items.size()) return false;
    object->retain();
    m_items.insert(m_items.begin() + static_cast<long>(index), object);
    return true;
}

bool Array::replaceObjectAtIndex(std::size_t index, Object* object) {
    if (!object || index >= m_items.size()) return false;
    // Retained before the old object is released: if both are the same, the opposite order could
    // destroy it.
    object->retain();
    std::exchange(m_items[index], object)->release();
    return true;
}

void Array::addObjectsFromArray(const Array* other) {
    if (!other || other == this) {
        if (other == this) {
            // Adding to the vector while walking it could invalidate the iterators, so a snapshot
            // is walked: [A, B] becomes [A, B, A, B].
            const std::vector<Object*> copy(m_items.begin(), m_items.end());
            for (Object* o : copy) addObject(o);
        }
        return;
    }
    m_items.reserve(m_items.size() + other->m_items.size());
    for (Object* o : other->m_items) addObject(o);
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= m_items.size()) return;
    Object* o = m_items[index];
    m_items.erase(m_items.begin() + static_cast<long>(index));
    o->release();
}

void Array::removeObject(Object* object) {
    if (!object) return;
    // Keep the object alive while its references go, in case this array held the last one.
    object->retain();
    auto it = std::remove(m_items.begin(), m_items.end(), object);
    const auto removed = static_cast<unsigned>(m_items.end() - it);
    m_items.erase(it, m_items.end());
    // One release per slot: removing A from [A, B, A] cuts two slots and releases A twice.
    for (unsigned i = 0; i < removed; ++i) object->release();
    object->release();
}

void Array::removeLastObject() {
    if (!m_items.empty()) removeObjectAtIndex(m_items.size() - 1);
}

void Array::removeAllObjects() {
    auto items = std::exchange(m_items, {});
    // The elements are rarely still in the cache: each is fetched a few steps before its release.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The bound keeps the look-ahead inside the list: with 10 elements, only steps 0 and 1
        // prefetch.
        if (i + kAhead < items.size()) __builtin_prefetch(items[i + kAhead], 1);
        items[i]->release();
    }
}

void Array::exchangeObjectsAtIndex(std::size_t a, std::size_t b) {
    if (a < m_items.size() && b < m_items.size()) std::swap(m_items[a], m_items[b]);
}

long Array::indexOfObject(const Object* object) const {
    auto it = std::find(m_items.begin(), m_items.end(), object);
    return it == m_items.end() ? -1 : static_cast<long>(it - m_items.begin());
}

bool Array::isEqual(const Object* other) const {
    if (other == this) return true;
    const auto* a = objectCast<Array>(other);
    if (!a || a->count() != count()) return false;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // Elements are compared by their own isEqual, so nested arrays are compared by content.
        if (!m_items[i]->isEqual(a->m_items[i])) return false;
    }
    return true;
}

} // namespace engine
