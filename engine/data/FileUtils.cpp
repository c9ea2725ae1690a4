#include "engine/data/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset() {
    m_searchPaths.clear();
    m_resourceRoot.clear();
    m_writablePath.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { m_searchPaths = paths; }

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), path);
    } else {
        m_searchPaths.push_back(path);
    }
}

void FileUtils::setResourceRoot(const std::string& root) { m_resourceRoot = root; }

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty() || isAbsolutePath(filename)) return filename;
    for (const std::string& dir : m_searchPaths) {
        const std::string base = isAbsolutePath(dir) ? dir : joinPath(m_resourceRoot, dir);
        const std::string candidate = joinPath(base, filename);
        if (isRegularFile(candidate)) return candidate;
    }
    return joinPath(m_resourceRoot, filename);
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
    const std::size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // mkstemp creates 0600; keep the usual permissions of a data file.
    ok = ok && ::fchmod(fd, 0644) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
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
