#pragma once

#include "engine/base/Object.h"

namespace engine {
class Array;
}

namespace kerrow {

// Makes the dots of the game field.
class KrDotNodeFactory : public engine::Object {
public:
    // Autoreleased.
    static KrDotNodeFactory* create();
    // A new autoreleased array of `count` new dots with the indexes 0 to count - 1, in order.
    engine::Array* getDotsArray(int count) const;
};

} // namespace kerrow
