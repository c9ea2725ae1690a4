#pragma once

#include "engine/base/Array.h"

namespace wrenlib {

// Operations on engine arrays that search by equality (the searched object's own isEqual) rather
// than by identity. Results are new autoreleased arrays unless said otherwise.
class wrArray {
public:
    // The same elements in the same order; an empty array for null.
    static engine::Array* createWithArray(const engine::Array* array);
    // The elements of each array in turn; the list ends with a null array.
    static engine::Array* createWithArrays(const engine::Array* array, ...) __attribute__((sentinel));

    // Index of the first element e for which object->isEqual(e); -1 when none (or for null).
    static long getIndexOfObject(const engine::Array* array, const engine::Object* object);
    static bool containsObject(const engine::Array* array, const engine::Object* object);
    // Removes, from the array itself, every element that the object says is equal to it.
    static void removeObject(engine::Array* array, engine::Object* object);
};

} // namespace wrenlib
