/*
 * Lists a directory through a single POSIX stream owned by the object. init checks the path and
 * stores its resolved form, getFirstItem opens the stream, getNextItem advances it, and the
 * destructor closes it. Until getFirstItem has opened the stream, getNextItem returns null.
 */
#include "kit/coding/wrDirectoryEntry.h"

#include "engine/data/FileUtils.h"

#include <sys/stat.h>

namespace wrenlib {

namespace {

wrFileType typeOfMode(mode_t mode) {
    if (S_ISREG(mode)) return wrFileType::Regular;
    if (S_ISDIR(mode)) return wrFileType::Directory;
    if (S_ISFIFO(mode)) return wrFileType::NamedPipe;
    if (S_ISSOCK(mode)) return wrFileType::Socket;
    if (S_ISCHR(mode)) return wrFileType::CharacterDevice;
    if (S_ISBLK(mode)) return wrFileType::BlockDevice;
    return wrFileType::Other;
}

// Takes the type from the entry itself where it can, which saves a system call per entry. A
// symbolic link (DT_LNK) falls to the default and becomes Other.
wrFileType typeOf(const std::string& directory, const dirent* entry) {
    switch (entry->d_type) {
    case DT_REG: return wrFileType::Regular;
    case DT_DIR: return wrFileType::Directory;
    case DT_FIFO: return wrFileType::NamedPipe;
    case DT_SOCK: return wrFileType::Socket;
    case DT_CHR: return wrFileType::CharacterDevice;
    case DT_BLK: return wrFileType::BlockDevice;
    case DT_UNKNOWN: {
        // Some file systems do not say; ask for the entry itself (a link stays a link).
        struct stat st {};
        const std::string full = directory + "/" + entry->d_name;
        return ::lstat(full.c_str(), &st) == 0 ? typeOfMode(st.st_mode) : wrFileType::Other;
    }
    default: return wrFileType::Other;
    }
}

} // namespace

wrDirectoryEntry* wrDirectoryEntry::create(const std::string& path) {
    auto* entry = new wrDirectoryEntry();
    if (!entry->init(path)) {
        delete entry;
        return nullptr;
    }
    entry->autorelease();
    return entry;
}

bool wrDirectoryEntry::init(const std::string& path) {
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    // A plain file passes this check too; opendir then fails on it and getFirstItem returns null.
    if (!files->isDirectoryExist(path) && !files->isFileExist(path)) return false;
    m_path = path;
    // Read what the existence check found: a relative path is resolved the same way.
    m_openPath = files->fullPathForFilename(path);
    return true;
}

wrDirectoryEntry::~wrDirectoryEntry() { close(); }

void wrDirectoryEntry::close() {
    if (m_directory != nullptr) ::closedir(m_directory);
    // Cleared so that a later close, including the destructor's, does not close the same stream
    // twice.
    m_directory = nullptr;
}

wrDirectoryEntryItem* wrDirectoryEntry::getFirstItem() {
    // Restarts the listing, so one object can run only one listing at a time.
    close();
    m_directory = ::opendir(m_openPath.c_str());
    return getNextItem();
}

wrDirectoryEntryItem* wrDirectoryEntry::getNextItem() {
    if (m_directory == nullptr) return nullptr;
    const dirent* entry = ::readdir(m_directory);
    if (entry == nullptr) return nullptr;
    return wrDirectoryEntryItem::create(entry->d_name, typeOf(m_openPath, entry));
}

} // namespace wrenlib
