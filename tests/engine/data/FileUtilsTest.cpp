// File utilities: names through search paths and the resource root, whole-file reads, the
// writable directory and its environment, and the atomic replacement of a file.
#include "engine/data/FileUtils.h"
#include "tests/support/NoFreeFileDescriptors.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

using engine::FileUtils;

namespace {

// Each test works in a folder of its own below the process's writable directory and leaves the
// file utilities and the environment as it found them.
class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        files = FileUtils::getInstance();
        files->reset();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir = files->getWritablePath() + "files-" + info->name() + "/";
        std::filesystem::create_directories(dir);
        for (const char* name : {"LB_WRITABLE_DIR", "XDG_DATA_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
        files->reset();
    }
    std::string write(const std::string& relative, const std::string& contents) const {
        const std::string path = dir + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    std::string read(const std::string& path) const { return files->getStringFromFile(path).value_or("<none>"); }

    FileUtils* files = nullptr;
    std::string dir;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

} // namespace

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheResourceRoot) {
    write("root/a.txt", "root a");
    write("root/hd/a.txt", "hd a");
    write("root/sd/a.txt", "sd a");
    write("root/sd/b.txt", "sd b");
    write("root/c.txt", "root c");
    write("elsewhere/d.txt", "absolute d");
    files->setResourceRoot(dir + "root");
    files->setSearchPaths({"hd", "sd/", dir + "elsewhere"});

    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"a.txt", dir + "root/hd/a.txt"},       // the first search path wins
        {"b.txt", dir + "root/sd/b.txt"},       // a trailing "/" on a search path is fine
        {"d.txt", dir + "elsewhere/d.txt"},     // an absolute search path is used as it is
        {"c.txt", dir + "root/c.txt"},          // only the resource root has it
        {"missing.txt", dir + "root/missing.txt"}, // nothing has it: the root's name, for the caller to fail on
        {"sd", dir + "root/sd"},                // a directory is not a file found
    };
    for (const Case& c : cases) EXPECT_EQ(files->fullPathForFilename(c.name), c.path) << c.name;
    EXPECT_EQ(files->fullPathForFilename(dir + "root/a.txt"), dir + "root/a.txt"); // absolute: unchanged
    EXPECT_EQ(files->fullPathForFilename(""), "");

    EXPECT_EQ(read("a.txt"), "hd a");
    EXPECT_EQ(read("c.txt"), "root c");
    EXPECT_TRUE(files->isFileExist("b.txt"));
    EXPECT_FALSE(files->isFileExist("missing.txt"));
    EXPECT_FALSE(files->isFileExist("sd"));
    EXPECT_FALSE(files->isFileExist(""));
    EXPECT_TRUE(files->isDirectoryExist("sd"));
    EXPECT_TRUE(files->isDirectoryExist(dir + "root/hd"));
    EXPECT_FALSE(files->isDirectoryExist("a.txt"));

    files->addSearchPath("sd", true);
    EXPECT_EQ(files->fullPathForFilename("a.txt"), dir + "root/sd/a.txt");
    files->reset();
    EXPECT_TRUE(files->getSearchPaths().empty());
    EXPECT_EQ(files->getResourceRoot(), "");
}

// A look-up scope remembers what names resolved to, found or not, until its outermost scope
// closes or the search paths change; outside a scope every look-up checks the files again.
TEST_F(FileUtilsTest, LookupScopesRememberNamesUntilTheyClose) {
    write("root/hd/a.txt", "hd a");
    files->setResourceRoot(dir + "root");
    files->setSearchPaths({"sd", "hd"});
    const std::string inSd = dir + "root/sd/a.txt", inHd = dir + "root/hd/a.txt";
    const std::string missing = dir + "root/b.txt";
    {
        FileUtils::LookupScope outer;
        EXPECT_EQ(files->fullPathForFilename("a.txt"), inHd);
        EXPECT_EQ(files->fullPathForFilename("b.txt"), missing);
        write("root/sd/a.txt", "sd a");
        write("root/b.txt", "root b");
        {
            FileUtils::LookupScope inner;
            EXPECT_EQ(files->fullPathForFilename("a.txt"), inHd) << "remembered while a scope is open";
            EXPECT_EQ(files->fullPathForFilename("b.txt"), missing);
        }
        EXPECT_EQ(files->fullPathForFilename("a.txt"), inHd) << "the outer scope still holds it";
        files->setSearchPaths({"hd", "sd"});
        std::filesystem::remove(inHd);
        EXPECT_EQ(files->fullPathForFilename("a.txt"), inSd) << "new search paths forget what was remembered";
        files->setSearchPaths({"sd", "hd"});
    }
    // Closed: the files as they are now.
    EXPECT_EQ(files->fullPathForFilename("a.txt"), inSd);
    EXPECT_EQ(read("b.txt"), "root b");
    std::filesystem::remove(inSd);
    EXPECT_EQ(files->fullPathForFilename("a.txt"), dir + "root/a.txt");
    EXPECT_FALSE(files->isFileExist("a.txt"));
}

TEST_F(FileUtilsTest, ReadsWholeFilesWithAnyBytes) {
    std::string bytes("line one\r\nzero\0byte\xff", 20);
    bytes += std::string(200000, 'x'); // more than one read buffer
    const std::string path = write("data.bin", bytes);
    EXPECT_EQ(read(path), bytes);
    EXPECT_EQ(read(write("empty.txt", "")), "");
    EXPECT_FALSE(files->getStringFromFile(dir + "missing").has_value());
    EXPECT_FALSE(files->getStringFromFile(dir).has_value()); // a directory
    EXPECT_FALSE(files->getStringFromFile("").has_value());
}

TEST_F(FileUtilsTest, WritableDirectoryComesFromTheOverrideThenTheEnvironment) {
    struct Case {
        const char* what;
        std::optional<std::string> writableDir, xdgDataHome, home;
        std::string expected;
    };
    const Case cases[] = {
        {"OurVariable", dir + "own", dir + "xdg", dir + "home", dir + "own/"},
        {"OurVariableWithSlash", dir + "own/", std::nullopt, dir + "home", dir + "own/"},
        {"XdgDataHome", std::nullopt, dir + "xdg", dir + "home", dir + "xdg/ladybug-brain/"},
        {"EmptyOurVariable", std::string(), dir + "xdg", dir + "home", dir + "xdg/ladybug-brain/"},
        {"Home", std::nullopt, std::nullopt, dir + "home", dir + "home/.local/share/ladybug-brain/"},
        {"EmptyXdgDataHome", std::nullopt, std::string(), dir + "home", dir + "home/.local/share/ladybug-brain/"},
        // XDG base directories: a relative path in XDG_DATA_HOME is invalid and
        // ignored (it would put the game's data wherever the process was started).
        {"RelativeXdgDataHome", std::nullopt, std::string("relative/xdg"), dir + "home",
         dir + "home/.local/share/ladybug-brain/"},
    };
    for (const Case& c : cases) {
        auto set = [](const char* name, const std::optional<std::string>& v) {
            if (v) {
                setenv(name, v->c_str(), 1);
            } else {
                unsetenv(name);
            }
        };
        set("LB_WRITABLE_DIR", c.writableDir);
        set("XDG_DATA_HOME", c.xdgDataHome);
        set("HOME", c.home);
        const std::string path = files->getWritablePath();
        EXPECT_EQ(path, c.expected) << c.what;
        EXPECT_TRUE(std::filesystem::is_directory(path)) << c.what << ": the directory is made on first use";
    }
    EXPECT_FALSE(std::filesystem::exists("relative")) << "a relative XDG_DATA_HOME was used";

    files->setWritablePath(dir + "chosen");
    EXPECT_EQ(files->getWritablePath(), dir + "chosen/");
    files->setWritablePath("");
    EXPECT_EQ(files->getWritablePath(), dir + "home/.local/share/ladybug-brain/");
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheWholeFileOrNothing) {
    const std::string path = write("state.json", std::string(1000, 'o'));
    ASSERT_TRUE(files->writeFileAtomically(path, "new"));
    EXPECT_EQ(read(path), "new");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_TRUE(files->writeFileAtomically(dir + "fresh.json", ""));
    EXPECT_EQ(read(dir + "fresh.json"), "");

    EXPECT_FALSE(files->writeFileAtomically("", "x"));
    EXPECT_FALSE(files->writeFileAtomically(dir + "no/such/dir/file", "x"));
    EXPECT_FALSE(std::filesystem::exists(dir + "no"));
    std::filesystem::create_directories(dir + "taken/inside");
    EXPECT_FALSE(files->writeFileAtomically(dir + "taken", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir + "taken/inside"));

    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

// A disk that fills up in the middle of the write (here: a file size limit, which stops root
// too) fails the write and leaves the old file whole, without a temporary file beside it.
TEST_F(FileUtilsTest, AtomicWriteThatRunsOutOfSpaceLeavesTheOldFile) {
    const std::string old = "{\"best_result\":42}";
    const std::string path = write("full.json", old);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = files->writeFileAtomically(path, std::string(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(read(path), old);
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

// A write that cannot create its temporary file (no descriptor left: the same failure as a
// directory that refuses new files, but one that stops root too) leaves the old file whole.
TEST_F(FileUtilsTest, AtomicWriteThatCannotCreateItsTemporaryFileLeavesTheOldFile) {
    const std::string path = write("kept/kept.json", "old");
    bool written = true;
    {
        lbtest::NoFreeFileDescriptors exhausted;
        ASSERT_TRUE(exhausted.active());
        written = files->writeFileAtomically(path, "new");
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(read(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir + "kept"), {}), 1);
}

// A write that died between creating its temporary file and the rename leaves that file; the
// next write of the same file removes it, but never a file that a live write holds locked, nor
// anything that is no temporary file of this target.
TEST_F(FileUtilsTest, LeftoversOfInterruptedWritesGoAtTheNextWrite) {
    const std::string path = write("state.json", "old");
    struct Entry {
        const char* name;
        bool removed;
    };
    const Entry entries[] = {
        {"state.json.tmp-a1B2c3", true},    // left by a write that died
        {"state.json.tmp-ZZZZZZ", true},
        {"state.json.tmp-live01", false},   // held by a write still running
        {"other.json.tmp-a1B2c3", false},   // another file's
        {"state.json.tmp-abc", false},      // not a name a write makes
        {"state.json.tmp-abcdefg", false},
        {"state.json.tmp-ab.def", false},
        {"state.json.bak-a1B2c3", false},
        {"xstate.json.tmp-a1B2c3", false},
    };
    for (const Entry& e : entries) write(e.name, "partial");
    std::filesystem::create_directories(dir + "state.json.tmp-dir123"); // a directory is never touched
    std::filesystem::create_symlink(path, dir + "state.json.tmp-link12"); // nor a link

    const int live = ::open((dir + "state.json.tmp-live01").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    ASSERT_TRUE(files->writeFileAtomically(path, "new"));
    EXPECT_EQ(read(path), "new");
    for (const Entry& e : entries) EXPECT_EQ(!std::filesystem::exists(dir + e.name), e.removed) << e.name;
    EXPECT_TRUE(std::filesystem::is_directory(dir + "state.json.tmp-dir123"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "state.json.tmp-link12"));
    EXPECT_EQ(read(path), "new");

    // Once that write is gone, its file is a leftover too.
    ::close(live);
    EXPECT_EQ(files->removeInterruptedWrites(path), 1);
    EXPECT_FALSE(std::filesystem::exists(dir + "state.json.tmp-live01"));
    EXPECT_EQ(files->removeInterruptedWrites(path), 0);
    EXPECT_EQ(files->removeInterruptedWrites(dir + "missing/state.json"), 0);
}

// Many writes of one file from two processes at once: each keeps its own temporary file locked,
// so neither removes the other's as a leftover; every write succeeds and the file always ends
// whole.
TEST_F(FileUtilsTest, ConcurrentWritersNeverRemoveEachOthersFiles) {
    const std::string path = dir + "shared.json";
    const std::string mine(20000, 'p');
    const std::string theirs(30000, 'c');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        for (int i = 0; i < 100; ++i) failures += FileUtils::getInstance()->writeFileAtomically(path, theirs) ? 0 : 1;
        ::_exit(failures == 0 ? 0 : 1);
    }
    int failures = 0;
    for (int i = 0; i < 100; ++i) {
        failures += files->writeFileAtomically(path, mine) ? 0 : 1;
        const std::string now = read(path);
        if (now != mine && now != theirs) ++failures;
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write of the other process failed";
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}
