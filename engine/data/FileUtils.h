#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// File access for the engine and everything above it: read-only application files found through
// search paths, and one writable directory for what the game stores.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Search paths are tried in order for relative names; each is a directory (absolute, or
    // relative to the resource root). The resource root itself is always tried last.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    void addSearchPath(const std::string& path, bool front = false);
    // The directory that relative search paths and names are resolved against (the application
    // package); the current directory by default.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return m_resourceRoot; }

    // The full path of the first existing file for the name through the search paths; an
    // absolute name is returned as it is. When nothing exists, the name resolved against the
    // resource root (so the caller's open fails). While a look-up scope is open, relative names
    // are remembered with what they resolved to, found or not.
    std::string fullPathForFilename(const std::string& filename) const;

    // Building a screen looks up the same few names hundreds of times (every sprite tries its
    // localised file first): a scope remembers the look-ups made while it is open, so that each
    // name costs its file-system checks once per scope. Scopes nest; the memory goes when the
    // outermost one closes, and whenever the search paths or the resource root change.
    class LookupScope {
    public:
        LookupScope();
        ~LookupScope();
        LookupScope(const LookupScope&) = delete;
        LookupScope& operator=(const LookupScope&) = delete;
    };
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

    // Whole file contents, through fullPathForFilename; nothing when it cannot be read.
    std::optional<std::string> getStringFromFile(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;

    // Replaces the file at the absolute path with the bytes, atomically: a temporary file
    // "<path>.tmp-XXXXXX" in the same directory is written, synced and renamed over the target,
    // holding an advisory lock (flock) on it from its creation until after the rename. On failure
    // the old file is left as it was and false is returned. Leftovers of earlier writes of the
    // same path that died before their rename are removed first.
    bool writeFileAtomically(const std::string& path, const std::string& bytes) const;
    // Removes the temporary files that interrupted writes of the path left beside it: files named
    // "<path>.tmp-XXXXXX" whose lock can be taken, so never the file of a write still running (in
    // this process or any other). The number removed.
    int removeInterruptedWrites(const std::string& path) const;

    // The writable directory, with a trailing "/". Default: $LB_WRITABLE_DIR when set, else
    // $XDG_DATA_HOME/ladybug-brain when that is absolute, else ~/.local/share/ladybug-brain.
    // Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Forgets search paths, resource root and writable-path override (tests).
    void reset();

private:
    FileUtils();

    std::vector<std::string> m_searchPaths;
    std::string m_resourceRoot;
    std::string m_writablePath;
    // The open scopes' remembered look-ups (the lock lets other threads resolve names meanwhile).
    void forgetLookups();
    mutable std::mutex m_lookupMutex;
    int m_openScopes = 0;
    mutable std::unordered_map<std::string, std::string> m_lookups;
};

} // namespace engine
