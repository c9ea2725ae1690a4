#pragma once

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace wrenlib {

// Operations on engine dictionaries. Results are new autoreleased objects.
class wrDictionary {
public:
    // A shallow copy: the same keys and the same value objects; an empty dictionary for null.
    static engine::Dictionary* createWithDictionary(const engine::Dictionary* dictionary);
    // The values in key enumeration order; an empty array for null.
    static engine::Array* getAllValues(const engine::Dictionary* dictionary);
};

} // namespace wrenlib
