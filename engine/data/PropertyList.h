#pragma once

#include <string>

namespace engine {

class Dictionary;
class Object;

// Reads Apple property lists (XML or binary, through libplist) into engine objects:
// dictionaries become Dictionary (document order), arrays Array, strings String, reals Float,
// integers Integer, booleans Bool. Dates and data are left out.
class PropertyList {
public:
    // The root of the file (found through FileUtils) when it is a dictionary; null otherwise.
    // Autoreleased.
    static Dictionary* dictionaryFromFile(const std::string& path);
    // The root of the bytes, any kind; null when they are no property list. Autoreleased.
    static Object* objectFromData(const std::string& bytes);
};

} // namespace engine
