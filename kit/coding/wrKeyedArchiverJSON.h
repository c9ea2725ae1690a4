#pragma once

#include "engine/base/Object.h"
#include "engine/data/JsonNode.h"

#include <optional>
#include <string_view>

namespace engine {
class Array;
class Dictionary;
class String;
} // namespace engine

namespace wrenlib {

class wrKeyedArchiverDelegate;

// The archive engine behind wrKeyedArchiver: maps JSON onto engine containers and boxed values
// and back. JSON objects become dictionaries, arrays arrays, strings boxed strings, every number
// a boxed float and true/false boxed booleans; JSON null has no object and is left out of arrays
// and objects. Objects implementing wrCodingProtocol are written as JSON objects carrying
// "__metadata" and read back through a wrKeyedArchiverDelegate.
//
// Numbers beyond float's range read as the largest finite float of their sign, and a boxed
// infinity is written that way too; a boxed NaN is left out like an unknown kind. Strings and
// member names are UTF-8 both ways: text holding anything else (raw bytes, lone surrogates) is
// not JSON to the reader, and a root holding such a string or key gives no text at all.
//
// Holds no state; a fresh instance serves each archive call. Every object it returns is
// autoreleased. Nesting deeper than engine::JsonReader::kMaxDepth levels is neither read nor
// written (a deeper container is left out when writing).
class wrKeyedArchiverJSON : public engine::Object {
public:
    static wrKeyedArchiverJSON* create();
    bool init() { return true; }

    // JSON text of an array, a dictionary or a coding-protocol object; null for any other root and
    // when a string or key anywhere in it is not valid UTF-8.
    engine::String* archivedDataWithRootObject(engine::Object* root, bool formatted);
    // Replaces the file at the path with that text, atomically: on any failure the answer is
    // false and an existing file is left exactly as it was.
    bool archiveRootObjectToFile(engine::Object* root, const char* path, bool formatted);
    // The object for a JSON text (a root of any JSON kind); null for a null or empty text, text
    // that is not JSON, and a JSON null root. The delegate may be null.
    engine::Object* unarchiveObjectWithData(wrKeyedArchiverDelegate* delegate, engine::String* text);
    // As unarchiveObjectWithData for the whole file, read through engine::FileUtils (relative
    // names go through the search paths); null when it cannot be read.
    engine::Object* unarchiveObjectWithFile(wrKeyedArchiverDelegate* delegate, const char* path);

    // Objects to JSON tree. Nothing for an object of a kind the writer does not know; members
    // and elements that give nothing are left out. `depth` is the number of containers around
    // the object (0 for a root).
    std::optional<engine::JsonNode> getNodeWithObject(engine::Object* object, unsigned depth = 0);
    std::optional<engine::JsonNode> getNodeWithDictionary(engine::Dictionary* dictionary, unsigned depth = 0);
    std::optional<engine::JsonNode> getNodeWithArray(engine::Array* array, unsigned depth = 0);

    // JSON tree to plain objects (containers and boxed values, "__metadata" not interpreted);
    // null for a null node. A repeated member name keeps the last value.
    engine::Object* getObjectWithNode(const engine::JsonNode& node);

    // Plain objects to final objects: containers are rebuilt (the result shares no container
    // with the input), dictionaries carrying "__metadata" become the delegate's objects, filled
    // through a wrCoder on the decoded dictionary; leaf values are shared. A dictionary with
    // metadata stays a plain dictionary when there is no delegate or the delegate gives no
    // coding-protocol object.
    engine::Object* decodeObject(wrKeyedArchiverDelegate* delegate, engine::Object* object, unsigned depth = 0);
    engine::Dictionary* decodeDictionary(wrKeyedArchiverDelegate* delegate, engine::Dictionary* dictionary,
                                         unsigned depth = 0);
    engine::Array* decodeArray(wrKeyedArchiverDelegate* delegate, engine::Array* array, unsigned depth = 0);

private:
    engine::Object* unarchiveText(wrKeyedArchiverDelegate* delegate, std::string_view text);
};

} // namespace wrenlib
