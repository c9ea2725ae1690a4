/*
 * Checks directory listing against real files: which names come back, with which type, and what
 * happens when a path cannot be listed. Each test works in a directory of its own that the fixture
 * creates and removes, and readAll walks an entry from its first item until null. Creating an
 * entry asks only that the path exists, so a path that cannot be listed shows up later, as a null
 * first item. One test also changes the working directory and the resource root, which the whole
 * process shares, and must put both back.
 */
#include "kit/coding/wrDirectoryEntry.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

using wrenlib::wrDirectoryEntry;
using wrenlib::wrDirectoryEntryItem;
using wrenlib::wrFileType;

namespace {

class wrDirectoryEntryTest : public testing::Test {
protected:
    // LB_WRITABLE_DIR must be set, since a std::string cannot be made from the null that getenv
    // gives otherwise. The test's name keeps the directories apart, and clearing first removes
    // leftovers of an aborted run, which would break the exact comparison of listings.
    void SetUp() override {
        root = std::string(std::getenv("LB_WRITABLE_DIR")) + "/dirs-" +
               testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The map makes the result independent of the order in which the system lists entries. Name
    // and type are copied before the next item is asked for.
    std::map<std::string, wrFileType> readAll(wrDirectoryEntry* entry) {
        std::map<std::string, wrFileType> out;
        for (wrDirectoryEntryItem* item = entry->getFirstItem(); item != nullptr; item = entry->getNextItem())
            out[item->getName()->getString()] = item->getType();
        return out;
    }

    std::string root;
    // As a member, the pool outlives the test body and TearDown, so entries stay valid throughout
    // a test.
    engine::AutoreleasePoolScope pool;
};

TEST_F(wrDirectoryEntryTest, CreateNeedsAnExistingPath) {
    EXPECT_EQ(wrDirectoryEntry::create(root + "/missing"), nullptr);
    EXPECT_EQ(wrDirectoryEntry::create(""), nullptr);
    wrDirectoryEntry* entry = wrDirectoryEntry::create(root);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getPath(), root);
}

TEST_F(wrDirectoryEntryTest, ListsEveryEntryWithItsType) {
    std::ofstream(root + "/file.txt") << "x";
    std::filesystem::create_directory(root + "/sub");
    std::filesystem::create_symlink(root + "/file.txt", root + "/link");
    ASSERT_EQ(::mkfifo((root + "/pipe").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    // Zeroed, so the path copied in below is followed by a terminator; the strict size check
    // leaves room for at least one.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = root + "/sock";
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // Binding alone creates the socket's file; nobody has to listen on it.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    wrDirectoryEntry* entry = wrDirectoryEntry::create(root);
    ASSERT_NE(entry, nullptr);
    // The link counts as Other although it leads to a regular file: the type is that of the entry
    // itself, not of its target. The entries "." and ".." are listed too.
    const std::map<std::string, wrFileType> expected = {
        {".", wrFileType::Directory},  {"..", wrFileType::Directory},   {"file.txt", wrFileType::Regular},
        {"sub", wrFileType::Directory}, {"link", wrFileType::Other},     {"pipe", wrFileType::NamedPipe},
        {"sock", wrFileType::Socket},
    };
    EXPECT_EQ(readAll(entry), expected);
    // After the end there is nothing more; getFirstItem starts over.
    EXPECT_EQ(entry->getNextItem(), nullptr);
    EXPECT_EQ(readAll(entry), expected);
    ::close(sock);
}

TEST_F(wrDirectoryEntryTest, ARelativePathIsReadWhereTheExistenceCheckFoundIt) {
    std::filesystem::create_directories(root + "/pkg/levels");
    std::ofstream(root + "/pkg/levels/one.json") << "{}";
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(root + "/pkg");
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(root); // "levels" does not exist here
    wrDirectoryEntry* entry = wrDirectoryEntry::create("levels");
    std::map<std::string, wrFileType> items;
    if (entry != nullptr) items = readAll(entry);
    // Both settings are restored before anything is asserted, because a failed ASSERT leaves the
    // function at once and later tests would run with the wrong directory.
    std::filesystem::current_path(cwd);
    files->reset();
    ASSERT_NE(entry, nullptr);
    // The path is kept as it was given, not as it was resolved.
    EXPECT_EQ(entry->getPath(), "levels");
    EXPECT_EQ(items.count("one.json"), 1u);
    // If the name were missing, [] would insert the value 0, Other, and the comparison would fail
    // without a crash.
    EXPECT_EQ(items["one.json"], wrFileType::Regular);
}

TEST_F(wrDirectoryEntryTest, DevicesHaveTheirTypes) {
    wrDirectoryEntry* dev = wrDirectoryEntry::create("/dev");
    ASSERT_NE(dev, nullptr);
    const auto all = readAll(dev);
    // Must stop the test here, since at() throws for a missing name.
    ASSERT_TRUE(all.count("null"));
    EXPECT_EQ(all.at("null"), wrFileType::CharacterDevice);
}

// Pins the numbers, so reordering or inserting enumerators fails here.
TEST_F(wrDirectoryEntryTest, TypeValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(wrFileType::Other), 0);
    EXPECT_EQ(static_cast<int>(wrFileType::Regular), 1);
    EXPECT_EQ(static_cast<int>(wrFileType::Directory), 2);
    EXPECT_EQ(static_cast<int>(wrFileType::NamedPipe), 3);
    EXPECT_EQ(static_cast<int>(wrFileType::Socket), 4);
    EXPECT_EQ(static_cast<int>(wrFileType::CharacterDevice), 5);
    EXPECT_EQ(static_cast<int>(wrFileType::BlockDevice), 6);
}

TEST_F(wrDirectoryEntryTest, AFileThatIsNotADirectoryGivesNoItems) {
    std::ofstream(root + "/plain") << "x";
    wrDirectoryEntry* entry = wrDirectoryEntry::create(root + "/plain");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getFirstItem(), nullptr);
    EXPECT_EQ(entry->getNextItem(), nullptr);
}

TEST_F(wrDirectoryEntryTest, ADirectoryRemovedAfterCreationGivesNoItems) {
    std::filesystem::create_directory(root + "/gone");
    wrDirectoryEntry* entry = wrDirectoryEntry::create(root + "/gone");
    ASSERT_NE(entry, nullptr);
    std::filesystem::remove(root + "/gone");
    // Not even "." and ".." are given, unlike for an empty directory that still exists.
    EXPECT_EQ(entry->getFirstItem(), nullptr);
}

} // namespace
