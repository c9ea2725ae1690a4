#include "engine/data/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <utility>

namespace engine {

namespace {

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The directory part of a path ("." for a bare name) and the name in it.
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporarySuffix = 6; // the XXXXXX that mkstemp fills

// Whether the name is one of the temporary names a write of `target` uses.
bool isTemporaryNameOf(std::string_view name, std::string_view target) {
    if (name.size() != target.size() + kTemporaryMark.size() + kTemporarySuffix) return false;
    if (name.substr(0, target.size()) != target || name.substr(target.size(), kTemporaryMark.size()) != kTemporaryMark) {
        return false;
    }
    for (const char c : name.substr(target.size() + kTemporaryMark.size())) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) return false;
    }
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Creates and locks a fresh temporary file for a write of `path`; the descriptor, or -1. The
// lock is what tells a live write from the leftover of a dead one. A cleaner may take the lock
// of the new file in the moment before this write does and remove it as a leftover; the file
// then no longer has its name, and another one is made.
int createLockedTemporary(const std::string& path, std::string& temp) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        temp = path + std::string(kTemporaryMark) + "XXXXXX";
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        struct stat mine {};
        struct stat named {};
        if (locked == 0 && ::fstat(fd, &mine) == 0 && ::lstat(temp.c_str(), &named) == 0 && sameFile(mine, named)) {
            return fd;
        }
        ::close(fd);
        if (locked != 0) {
            ::unlink(temp.c_str());
            return -1;
        }
    }
    return -1;
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset() {
    forgetLookups();
    m_searchPaths.clear();
    m_resourceRoot.clear();
    m_writablePath.clear();
}

FileUtils::LookupScope::LookupScope() {
    FileUtils* files = FileUtils::getInstance();
    std::lock_guard<std::mutex> lock(files->m_lookupMutex);
    ++files->m_openScopes;
}

FileUtils::LookupScope::~LookupScope() {
    FileUtils* files = FileUtils::getInstance();
    std::lock_guard<std::mutex> lock(files->m_lookupMutex);
    if (--files->m_openScopes == 0) files->m_lookups.clear();
}

void FileUtils::forgetLookups() {
    std::lock_guard<std::mutex> lock(m_lookupMutex);
    m_lookups.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    forgetLookups();
    m_searchPaths = paths;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    forgetLookups();
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), path);
    } else {
        m_searchPaths.push_back(path);
    }
}

void FileUtils::setResourceRoot(const std::string& root) {
    forgetLookups();
    m_resourceRoot = root;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty() || isAbsolutePath(filename)) return filename;
    bool remember = false;
    {
        std::lock_guard<std::mutex> lock(m_lookupMutex);
        if (m_openScopes > 0) {
            if (auto found = m_lookups.find(filename); found != m_lookups.end()) return found->second;
            remember = true;
        }
    }
    std::string full;
    for (const std::string& dir : m_searchPaths) {
        const std::string base = isAbsolutePath(dir) ? dir : joinPath(m_resourceRoot, dir);
        std::string candidate = joinPath(base, filename);
        if (isRegularFile(candidate)) {
            full = std::move(candidate);
            break;
        }
    }
    if (full.empty()) full = joinPath(m_resourceRoot, filename);
    if (remember) {
        std::lock_guard<std::mutex> lock(m_lookupMutex);
        if (m_openScopes > 0) m_lookups.emplace(filename, full);
    }
    return full;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty() || !isRegularFile(path)) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string data;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return data;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    if (filename.empty()) return false;
    return isRegularFile(fullPathForFilename(filename));
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st {};
    const std::string full = isAbsolutePath(path) ? path : joinPath(m_resourceRoot, path);
    return ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) const { return ::unlink(path.c_str()) == 0; }

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& bytes) const {
    if (path.empty()) return false;
    const std::string dir = splitPath(path).first;
    removeInterruptedWrites(path);
    std::string temp;
    const int fd = createLockedTemporary(path, temp);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // mkstemp creates 0600; keep the usual permissions of a data file.
    ok = ok && ::fchmod(fd, 0644) == 0;
    // Renamed while still locked, so no cleaner can take the file for a leftover before.
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    ::close(fd); // the bytes are synced: closing cannot lose them any more
    if (!ok) return false;
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

int FileUtils::removeInterruptedWrites(const std::string& path) const {
    if (path.empty()) return 0;
    const auto [dir, name] = splitPath(path);
    if (name.empty()) return 0;
    DIR* listing = ::opendir(dir.c_str());
    if (listing == nullptr) return 0;
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(listing)) {
        if (isTemporaryNameOf(entry->d_name, name)) candidates.emplace_back(entry->d_name);
    }
    ::closedir(listing);

    int removed = 0;
    for (const std::string& candidate : candidates) {
        const std::string full = dir + "/" + candidate;
        const int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // A write that is still running holds the lock on its file; only a file whose lock can
        // be taken was left by a write that died. It must also still be the file of that name
        // (not one renamed into place since, nor a new one made under the same name).
        struct stat opened {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::lstat(full.c_str(), &named) == 0 && sameFile(opened, named) && ::unlink(full.c_str()) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    return removed;
}

std::string FileUtils::getWritablePath() const {
    std::string path = m_writablePath;
    if (path.empty()) {
        if (const char* env = std::getenv("LB_WRITABLE_DIR"); env && *env) {
            path = env;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
            // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
            path = joinPath(xdg, "ladybug-brain");
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            path = joinPath(home, ".local/share/ladybug-brain");
        } else {
            path = "/tmp/ladybug-brain";
        }
    }
    if (path.back() != '/') path += '/';
    createDirectory(path);
    return path;
}

void FileUtils::setWritablePath(const std::string& path) { m_writablePath = path; }

} // namespace engine
