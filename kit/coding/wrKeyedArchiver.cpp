/*
 * Forwards each call to a wrKeyedArchiverJSON made for it alone, so no archiver state carries over
 * between calls. That archiver is autoreleased, so nothing here deletes it.
 */
#include "kit/coding/wrKeyedArchiver.h"

#include "kit/coding/wrKeyedArchiverJSON.h"

namespace wrenlib {

engine::String* wrKeyedArchiver::archivedDataWithRootObject(engine::Object* root, bool formatted) {
    return wrKeyedArchiverJSON::create()->archivedDataWithRootObject(root, formatted);
}

bool wrKeyedArchiver::archiveRootObjectToFile(engine::Object* root, const char* path, bool formatted) {
    return wrKeyedArchiverJSON::create()->archiveRootObjectToFile(root, path, formatted);
}

// With a null delegate, objects carrying "__metadata" come back as plain dictionaries.
engine::Object* wrKeyedArchiver::unarchiveObjectWithData(wrKeyedArchiverDelegate* delegate, engine::String* text) {
    return wrKeyedArchiverJSON::create()->unarchiveObjectWithData(delegate, text);
}

engine::Object* wrKeyedArchiver::unarchiveObjectWithFile(wrKeyedArchiverDelegate* delegate, const char* path) {
    return wrKeyedArchiverJSON::create()->unarchiveObjectWithFile(delegate, path);
}

} // namespace wrenlib
