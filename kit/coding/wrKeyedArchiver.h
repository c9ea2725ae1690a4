#pragma once

namespace engine {
class Object;
class String;
} // namespace engine

namespace wrenlib {

class wrKeyedArchiverDelegate;

// The one way the system turns JSON text into objects and back; each call is forwarded to a fresh
// wrKeyedArchiverJSON (see there for the mapping). Results are autoreleased.
class wrKeyedArchiver {
public:
    wrKeyedArchiver() = delete;

    // The JSON text (compact or formatted) of an array, a dictionary or a coding-protocol
    // object; null for any other root.
    static engine::String* archivedDataWithRootObject(engine::Object* root, bool formatted);
    // Writes that text to the file at the path, replacing it atomically; false (and the file
    // untouched) on any failure.
    static bool archiveRootObjectToFile(engine::Object* root, const char* path, bool formatted);
    // Decodes a JSON text; null when it is null, empty, not JSON or JSON null.
    static engine::Object* unarchiveObjectWithData(wrKeyedArchiverDelegate* delegate, engine::String* text);
    // Decodes a whole file found through engine::FileUtils; null when it cannot be read.
    static engine::Object* unarchiveObjectWithFile(wrKeyedArchiverDelegate* delegate, const char* path);
};

} // namespace wrenlib
