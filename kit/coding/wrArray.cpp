/*
 * Builds new arrays from existing ones, and searches or prunes an array by asking the sought
 * object's isEqual about its elements. The membership test rests on the index search, so the two
 * agree on what counts as equal.
 */
#include "kit/coding/wrArray.h"

#include "engine/base/Retained.h"

#include <cstdarg>

namespace wrenlib {

engine::Array* wrArray::createWithArray(const engine::Array* array) {
    engine::Array* copy = engine::Array::createWithCapacity(array != nullptr ? array->count() : 0);
    copy->addObjectsFromArray(array);
    return copy;
}

engine::Array* wrArray::createWithArrays(const engine::Array* array, ...) {
    engine::Array* result = engine::Array::create();
    va_list args;
    va_start(args, array);
    // Stops at the first null, so a null in mid-list drops the arrays after it.
    for (const engine::Array* a = array; a != nullptr; a = va_arg(args, const engine::Array*))
        result->addObjectsFromArray(a);
    va_end(args);
    return result;
}

long wrArray::getIndexOfObject(const engine::Array* array, const engine::Object* object) {
    if (array == nullptr || object == nullptr) return -1;
    for (std::size_t i = 0; i < array->count(); ++i) {
        if (object->isEqual(array->objectAtIndex(i))) return static_cast<long>(i);
    }
    return -1;
}

bool wrArray::containsObject(const engine::Array* array, const engine::Object* object) {
    return getIndexOfObject(array, object) != -1;
}

void wrArray::removeObject(engine::Array* array, engine::Object* object) {
    if (array == nullptr || object == nullptr) return;
    // The object may be held only by this array; keep it alive while it is asked.
    const engine::Retained<engine::Object> keep(object);
    // Runs backwards because a removal shifts only elements already tested: with matches at 1 and
    // 2, removing 2 first leaves 1 in place.
    for (std::size_t i = array->count(); i-- > 0;) {
        if (object->isEqual(array->objectAtIndex(i))) array->removeObjectAtIndex(i);
    }
}

} // namespace wrenlib
