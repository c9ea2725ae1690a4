#pragma once

#include "engine/base/Object.h"
#include "engine/base/PoolAllocator.h"

#include <vector>

namespace engine {

// Ordered list of retained engine objects; never holds null.
class Array : public Object {
public:
    static Array* create();
    static Array* createWithCapacity(std::size_t capacity);

    std::size_t count() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // Borrowed; null when the index is out of range.
    Object* objectAtIndex(std::size_t index) const;
    Object* firstObject() const { return m_items.empty() ? nullptr : m_items.front(); }
    Object* lastObject() const { return m_items.empty() ? nullptr : m_items.back(); }

    // False (and nothing added) for null.
    bool addObject(Object* object);
    bool insertObject(Object* object, std::size_t index);
    bool replaceObjectAtIndex(std::size_t index, Object* object);
    void addObjectsFromArray(const Array* other);
    void removeObjectAtIndex(std::size_t index);
    // Removes every occurrence of this very object (identity).
    void removeObject(Object* object);
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectsAtIndex(std::size_t a, std::size_t b);
    // Room for this many elements without reallocation (for builders that know the count).
    void reserve(std::size_t capacity) { m_items.reserve(capacity); }

    // Identity look-ups; -1 when absent.
    long indexOfObject(const Object* object) const;
    bool containsObject(const Object* object) const { return indexOfObject(object) >= 0; }

    // Equal when both hold pairwise equal elements.
    bool isEqual(const Object* other) const override;

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    Array() = default;
    ~Array() override;

private:
    std::vector<Object*, PoolAllocator<Object*>> m_items;
};

} // namespace engine
