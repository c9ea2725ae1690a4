// File utilities: names through search paths and the resource root, whole-file reads, the
// writable directory and its environment, and the atomic replacement of a file.
#include "engine/data/FileUtils.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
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

TEST_F(FileUtilsTest, AtomicWriteIntoAnUnwritableDirectoryLeavesTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    const std::string path = write("locked/kept.json", "old");
    std::filesystem::permissions(dir + "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool written = files->writeFileAtomically(path, "new");
    std::filesystem::permissions(dir + "locked", std::filesystem::perms::owner_all);
    EXPECT_FALSE(written);
    EXPECT_EQ(read(path), "old");
}
