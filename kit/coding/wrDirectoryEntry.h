#pragma once

#include "engine/base/Object.h"
#include "kit/coding/wrDirectoryEntryItem.h"

#include <dirent.h>

#include <string>

namespace wrenlib {

// Reads the entries of a directory on the device's file system, one at a time, in the order the
// system gives them ("." and ".." included).
class wrDirectoryEntry : public engine::Object {
public:
    // Null unless the path exists.
    static wrDirectoryEntry* create(const std::string& path);
    bool init(const std::string& path);

    const std::string& getPath() const { return m_path; }

    // Closes the directory if it is open, opens it anew and returns its first entry; null when
    // the directory is empty or cannot be opened. Autoreleased.
    wrDirectoryEntryItem* getFirstItem();
    // The next entry; null at the end or when the directory is not open. Autoreleased.
    wrDirectoryEntryItem* getNextItem();

    wrDirectoryEntry() = default;
    ~wrDirectoryEntry() override;

private:
    void close();

    std::string m_path;
    std::string m_openPath; // the path as the file utilities resolve it
    DIR* m_directory = nullptr;
};

} // namespace wrenlib
