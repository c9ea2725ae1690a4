// The UI builder's kept descriptions: a description is decoded once and handed out again while its
// file stays the same, and read anew as soon as the file's identity, size or times say otherwise.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "kit/ui/wrNodeLoader.h"
#include "kit/ui/wrUIDescriptionCache.h"
#include "tests/support/TestPackage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using wrenlib::wrUIDescriptionCache;

namespace {

// Every version of the file has the same size.
std::string version(int v) { return R"({"version": )" + std::to_string(v) + "}"; }

int versionOf(engine::Dictionary* description) {
    return static_cast<int>(wrenlib::wrNodeLoader::getFloat(description, "version", -1));
}

void writeInPlace(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Sets the modification time (and the access time) to the second and nanosecond.
void setModified(const std::string& path, time_t seconds, long nanoseconds) {
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct Change {
    const char* what;
    std::function<void(const std::string& path)> apply;
};

constexpr time_t kSecond = 1700000000;

class UIDescriptionCacheTest : public testing::Test {
protected:
    engine::AutoreleasePoolScope pool;
    kittest::TestPackage package;
    const std::string path = package.write("screen.json", version(1));
};

} // namespace

// With the times trusted at once, any difference in them or in the file's identity reads the
// file again; the same times give the kept description.
TEST_F(UIDescriptionCacheTest, NewTimesSizeOrFileReadTheFileAgain) {
    const Change changes[] = {
        {"longer", [](const std::string& p) { writeInPlace(p, R"({"version": 2, "more": 0})"); }},
        {"same size, modified in the same second",
         [](const std::string& p) {
             writeInPlace(p, version(2));
             setModified(p, kSecond, 200);
         }},
        {"replaced by another file with the same size and times",
         [](const std::string& p) {
             writeInPlace(p + ".new", version(2));
             setModified(p + ".new", kSecond, 100);
             std::filesystem::rename(p + ".new", p);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        wrUIDescriptionCache cache(0);
        writeInPlace(path, version(1));
        setModified(path, kSecond, 100);
        engine::Dictionary* first = cache.get(path);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(versionOf(first), 1);
        EXPECT_EQ(cache.get(path), first);

        change.apply(path);
        engine::Dictionary* second = cache.get(path);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, first);
        EXPECT_EQ(versionOf(second), 2);
        EXPECT_EQ(cache.get(path), second);
        EXPECT_EQ(cache.size(), 1u);
        // The first stays valid as long as its holder's pool.
        EXPECT_EQ(versionOf(first), 1);
    }
}

// A file changed within the last moments may change again without new times (a coarse file
// system keeps the times of one tick): until it has settled, its bytes are compared at each
// look-up, so even a rewrite that puts the old times back shows.
TEST_F(UIDescriptionCacheTest, ARecentFileIsComparedByItsBytes) {
    wrUIDescriptionCache cache;
    engine::Dictionary* first = cache.get(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.get(path), first);  // the same bytes: the kept description

    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    writeInPlace(path, version(2));
    setModified(path, before.st_mtim.tv_sec, before.st_mtim.tv_nsec);
    engine::Dictionary* second = cache.get(path);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(versionOf(second), 2);
    EXPECT_EQ(cache.get(path), second);

    writeInPlace(path, version(3));
    EXPECT_EQ(versionOf(cache.get(path)), 3);
}

TEST_F(UIDescriptionCacheTest, UnreadableFilesGiveNullAndAreForgotten) {
    wrUIDescriptionCache cache(0);
    ASSERT_NE(cache.get(path), nullptr);
    const Change changes[] = {
        {"deleted", [](const std::string& p) { std::filesystem::remove(p); }},
        {"not JSON", [](const std::string& p) { writeInPlace(p, "{\"version\": "); }},
        {"not an object", [](const std::string& p) { writeInPlace(p, "[1, 2]"); }},
        {"empty", [](const std::string& p) { writeInPlace(p, ""); }},
        {"a directory", [](const std::string& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        std::filesystem::remove_all(path);
        writeInPlace(path, version(1));
        ASSERT_NE(cache.get(path), nullptr);
        change.apply(path);
        EXPECT_EQ(cache.get(path), nullptr);
        EXPECT_EQ(cache.size(), 0u);
    }
    std::filesystem::remove_all(path);
    writeInPlace(path, version(4));
    EXPECT_EQ(versionOf(cache.get(path)), 4);
    EXPECT_EQ(cache.get(package.path("none.json")), nullptr);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
}
