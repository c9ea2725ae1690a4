#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"
#include "tests/support/NoFreeFileDescriptors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using engine::FileUtils;
using engine::UserDefault;

namespace {

// Each test gets its own writable directory and a fresh store read from it.
class UserDefaultTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_dir = FileUtils::getInstance()->getWritablePath() + "userdefault-" + info->name() + "/";
        std::filesystem::create_directories(m_dir);
        FileUtils::getInstance()->setWritablePath(m_dir);
        UserDefault::destroyInstance();
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath("");
    }
    // What a restart sees: the in-memory store is dropped and read again from the file.
    static UserDefault* restart() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    std::string fileText() const {
        return FileUtils::getInstance()->getStringFromFile(m_dir + "UserDefault.json").value_or("<missing>");
    }

    std::string m_dir;
};

} // namespace

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefaults) {
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getFilePath(), m_dir + "UserDefault.json");
    EXPECT_TRUE(store->getBoolForKey("is_sound_on", true));
    EXPECT_FALSE(store->getBoolForKey("is_sound_on"));
    EXPECT_EQ(store->getIntegerForKey("best_result", 7), 7);
    EXPECT_EQ(store->getIntegerForKey("best_result"), 0);
    EXPECT_EQ(store->getFloatForKey("volume", 0.5f), 0.5f);
    EXPECT_EQ(store->getStringForKey("rate_us", "none"), "none");
    EXPECT_EQ(store->getStringForKey("rate_us"), "");
    EXPECT_EQ(store->getIntegerForKey(nullptr, 3), 3);
    store->setIntegerForKey(nullptr, 5); // ignored
    EXPECT_EQ(store->getIntegerForKey(nullptr, 3), 3);
}

TEST_F(UserDefaultTest, ValuesSurviveARestartAfterFlush) {
    const std::string key = "cl\xc3\xa9 \"quoted\" \\ \n\t \xf0\x9f\x90\x9e";
    const std::string value = std::string("{\"a\":[1,\"x\\\"y\"]}\n\x01 \xe2\x98\x83 ") + '\0' + "end";
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("is_tutorial", false);
    store->setBoolForKey("is_sound_on", true);
    store->setIntegerForKey("best_result", 42);
    store->setIntegerForKey("negative", -2147483647 - 1);
    store->setFloatForKey("volume", 0.1f);
    store->setFloatForKey("whole", 3.0f);
    store->setFloatForKey("big", 1e30f);
    store->setStringForKey("rate_us", value);
    store->setStringForKey(key.c_str(), "v");
    store->setStringForKey("empty", "");
    ASSERT_TRUE(store->flush());

    store = restart();
    EXPECT_FALSE(store->getBoolForKey("is_tutorial", true));
    EXPECT_TRUE(store->getBoolForKey("is_sound_on", false));
    EXPECT_EQ(store->getIntegerForKey("best_result"), 42);
    EXPECT_EQ(store->getIntegerForKey("negative"), -2147483647 - 1);
    EXPECT_EQ(store->getFloatForKey("volume"), 0.1f); // exactly the same float
    EXPECT_EQ(store->getFloatForKey("whole"), 3.0f);
    EXPECT_EQ(store->getFloatForKey("big"), 1e30f);
    EXPECT_EQ(store->getStringForKey("rate_us"), value);
    EXPECT_EQ(store->getStringForKey(key.c_str()), "v");
    EXPECT_EQ(store->getStringForKey("empty", "default"), "");
}

TEST_F(UserDefaultTest, ChangesWithoutFlushAreLostOnRestart) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("best_result", 10);
    ASSERT_TRUE(store->flush());
    store->setIntegerForKey("best_result", 11);
    EXPECT_EQ(store->getIntegerForKey("best_result"), 11);
    EXPECT_EQ(restart()->getIntegerForKey("best_result"), 10);
}

TEST_F(UserDefaultTest, KindsConvertOnlyBetweenNumbers) {
    UserDefault* store = UserDefault::getInstance();
    store->setFloatForKey("f", -2.75f);
    store->setIntegerForKey("i", 9);
    store->setStringForKey("s", "12");
    store->setBoolForKey("b", true);
    store->setFloatForKey("huge", 1e20f);
    store->setFloatForKey("infinite", std::numeric_limits<float>::infinity());
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(store->getIntegerForKey("f"), -2);      // truncates toward zero
        EXPECT_EQ(store->getFloatForKey("i"), 9.0f);
        EXPECT_EQ(store->getIntegerForKey("s", -1), -1);  // no parsing of strings
        EXPECT_EQ(store->getStringForKey("i", "d"), "d");
        EXPECT_EQ(store->getBoolForKey("i", false), false);
        EXPECT_EQ(store->getIntegerForKey("b", -1), -1);
        EXPECT_EQ(store->getIntegerForKey("huge", -1), -1); // no int holds it
        EXPECT_EQ(store->getFloatForKey("huge"), 1e20f);
        ASSERT_TRUE(store->flush());
        store = restart(); // the same answers after a restart
    }
    // JSON has no infinity: such a value is not written, so the restart finds nothing.
    EXPECT_EQ(store->getFloatForKey("infinite", -1), -1.0f);
}

TEST_F(UserDefaultTest, ReplacingAValueChangesItsKind) {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("k", "text");
    store->setIntegerForKey("k", 4);
    EXPECT_EQ(store->getStringForKey("k", "gone"), "gone");
    EXPECT_EQ(store->getIntegerForKey("k"), 4);
}

TEST_F(UserDefaultTest, BrokenFileStartsEmptyAndIsReplacedByFlush) {
    { std::ofstream(m_dir + "UserDefault.json") << "{\"best_result\": 5,"; }
    UserDefault* store = restart();
    EXPECT_EQ(store->getIntegerForKey("best_result", -1), -1);
    EXPECT_EQ(fileText(), "{\"best_result\": 5,"); // reading never rewrites
    store->setIntegerForKey("best_result", 6);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(restart()->getIntegerForKey("best_result"), 6);
}

TEST_F(UserDefaultTest, FlushIntoAMissingDirectoryFailsAndKeepsTheValues) {
    FileUtils::getInstance()->setWritablePath(m_dir + "gone/");
    UserDefault* store = restart();
    std::filesystem::remove_all(m_dir + "gone"); // getWritablePath() made it; take it away again
    store->setIntegerForKey("best_result", 2);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->getIntegerForKey("best_result"), 2); // still there for a later flush
    EXPECT_FALSE(std::filesystem::exists(m_dir + "gone"));
}

TEST_F(UserDefaultTest, FlushThatCannotReplaceTheTargetLeavesItAsItWas) {
    // A directory where the file belongs: the rename fails even for root.
    std::filesystem::create_directories(m_dir + "UserDefault.json/keep");
    UserDefault* store = restart();
    store->setIntegerForKey("best_result", 3);
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(std::filesystem::is_directory(m_dir + "UserDefault.json/keep"));
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

// The file is UTF-8 JSON, which the reader refuses whole when any text in it is not UTF-8: keys
// and strings that are no UTF-8 are never stored, so one bad value cannot lose the others.
TEST_F(UserDefaultTest, TextThatIsNotUtf8IsNeverStored) {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("rate_us", "kept");
    store->setIntegerForKey("best_result", 4);
    struct Case {
        const char* key;
        const char* value;
    };
    const Case refused[] = {
        {"rate_us", "\xff"},
        {"rate_us", "a\xed\xb0\x80"},
        {"rate_us", "\xe2\x82"},
        {"\xc0\xaf", "x"},
        {"\x80", "x"},
    };
    for (const Case& c : refused) store->setStringForKey(c.key, c.value);
    store->setIntegerForKey("\xfe", 1);
    store->setStringForKey("name", "Käfer 🐞");
    ASSERT_TRUE(store->flush());
    store = restart();
    EXPECT_EQ(store->getStringForKey("rate_us"), "kept");
    EXPECT_EQ(store->getIntegerForKey("best_result"), 4);
    EXPECT_EQ(store->getStringForKey("name"), "Käfer 🐞");
    EXPECT_EQ(store->getIntegerForKey("\xfe", -1), -1);
    EXPECT_EQ(fileText(), "{\"best_result\":4,\"name\":\"Käfer 🐞\",\"rate_us\":\"kept\"}");
}

// A flush that cannot even create its temporary file (no descriptor left, which stops root as
// much as anyone) fails and leaves the old file; the values stay for a later flush.
TEST_F(UserDefaultTest, FlushThatCannotCreateItsTemporaryFileLeavesTheOldFile) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("best_result", 1);
    ASSERT_TRUE(store->flush());
    store->setIntegerForKey("best_result", 2);
    bool flushed = true;
    {
        lbtest::NoFreeFileDescriptors exhausted;
        ASSERT_TRUE(exhausted.active());
        flushed = store->flush();
    }
    EXPECT_FALSE(flushed);
    EXPECT_EQ(fileText(), "{\"best_result\":1}");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(fileText(), "{\"best_result\":2}");
}

// Opening the store removes what flushes that died before their rename left beside the file,
// except the file of a flush still running (locked); a store that opens to find such leftovers
// still reads the real file.
TEST_F(UserDefaultTest, OpeningTheStoreRemovesLeftoversOfInterruptedFlushes) {
    std::ofstream(m_dir + "UserDefault.json") << R"({"best_result":9})";
    for (const char* name : {"UserDefault.json.tmp-Ab12Cd", "UserDefault.json.tmp-000000", "UserDefault.json.tmp-run123"}) {
        std::ofstream(m_dir + name) << R"({"best_res)";
    }
    const int live = ::open((m_dir + "UserDefault.json.tmp-run123").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    EXPECT_EQ(restart()->getIntegerForKey("best_result"), 9);
    EXPECT_FALSE(std::filesystem::exists(m_dir + "UserDefault.json.tmp-Ab12Cd"));
    EXPECT_FALSE(std::filesystem::exists(m_dir + "UserDefault.json.tmp-000000"));
    EXPECT_TRUE(std::filesystem::exists(m_dir + "UserDefault.json.tmp-run123"));
    ::close(live);
    EXPECT_TRUE(restart()->flush());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), {}), 1);
}
