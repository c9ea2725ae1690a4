/*
 * Pins down how the list of game results is read from "statistics.dat", cleaned, extended, saved
 * and condensed for the graph. Tests write the file by hand, create a KrStatisticsData on it and
 * compare the list; a second object created on the same path then shows what really reached the
 * disk. Results are boxed floats from 0 to 100, while the prepared graph values are boxed
 * integers. Passing 0 as the best result keeps creation from seeding the list, so what such an
 * object holds came from the file.
 */
#include "game/statistics/KrStatisticsData.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/data/FileUtils.h"
#include "tests/game/OwnWritableDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using engine::FileUtils;
using kerrow::KrStatisticsData;

namespace {

// Each test gets its own writable directory, so "statistics.dat" starts absent.
class KrStatisticsDataTest : public testing::Test {
protected:
    void SetUp() override {
        // The directory must end with a separator, since path() appends the file name directly.
        m_dir = gametest::useOwnWritableDirectory();
    }
    void TearDown() override {
        // FileUtils is shared by the whole process, so the path is reset before another test can
        // inherit this directory. Draining the pool then lets go of autoreleased objects, as the
        // tests release nothing themselves.
        FileUtils::getInstance()->setWritablePath("");
        engine::AutoreleasePool::current()->drain();
    }
    std::string path() const { return m_dir + "statistics.dat"; }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next call reads it.
    void writeFile(const std::string& text) const { std::ofstream(path(), std::ios::binary) << text; }
    // The optional tells an absent file from an empty one, which the construction cases need.
    std::optional<std::string> fileText() const { return FileUtils::getInstance()->getStringFromFile(path()); }
    // The stored values as they are, and as a fresh read of the file sees them.
    static std::vector<float> values(const engine::Array* array) {
        std::vector<float> out;
        for (engine::Object* o : *array) {
            const auto* f = engine::objectCast<engine::Float>(o);
            EXPECT_NE(f, nullptr) << "a stored result is not a boxed float";
            // An element of the wrong type is reported and left out, and the loop goes on, so the
            // comparison still shows the remaining values.
            if (f) out.push_back(f->getValue());
        }
        return out;
    }
    // Counterpart of values() for getPreparedData(), whose elements are boxed integers rather than
    // floats.
    static std::vector<int> integers(const engine::Array* array) {
        std::vector<int> out;
        for (engine::Object* o : *array) {
            const auto* i = engine::objectCast<engine::Integer>(o);
            EXPECT_NE(i, nullptr) << "a prepared value is not a boxed integer";
            if (i) out.push_back(i->getValue());
        }
        return out;
    }
    // Builds the list by writing the file, as a previous run would have left it.
    KrStatisticsData* withResults(const std::vector<int>& results) const {
        // {3, 9, 1} becomes "[3,9,1]" and an empty list becomes "[]", which reads as an existing
        // but empty history.
        std::string text = "[";
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (i) text += ",";
            text += std::to_string(results[i]);
        }
        text += "]";
        writeFile(text);
        return KrStatisticsData::create(0);
    }

    std::string m_dir;
};

TEST_F(KrStatisticsDataTest, FileNameIsTheWritablePathAndTheName) {
    KrStatisticsData* data = KrStatisticsData::create(0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getFilename()->getString(), path());
}

// What the list starts as for each state of the file, the best result it is created with, and
// whether construction writes the file.
TEST_F(KrStatisticsDataTest, ConstructionReadsTheFileOrSeedsWithTheBestResult) {
    struct Case {
        const char* name;
        std::optional<std::string> file; // nothing: no file
        int best;
        std::vector<float> expected;
        std::optional<std::string> fileAfter; // nothing: still absent; "=": unchanged
    };
    // A file whose root is an array counts as a history, even an empty one, and the best result is
    // then ignored. Anything else, such as a dictionary, a bare number or broken JSON, is replaced
    // by the best result if that is above 0. Entries are filtered one by one: of the long mixed
    // list 5, 100, 0 and 55.5 stay, while true, 101, -0.5 and 1e39 go. Reading such a list does
    // not rewrite the file.
    const std::vector<Case> cases = {
        {"no file, no best", std::nullopt, 0, {}, std::nullopt},
        {"no file, negative best", std::nullopt, -3, {}, std::nullopt},
        {"no file, best 42", std::nullopt, 42, {42}, "[42]"},
        {"array ignores the best", "[3, 9, 1]", 50, {3, 9, 1}, "="},
        {"empty array is not seeded", "[]", 42, {}, "="},
        {"a dictionary seeds", "{\"a\": 1}", 42, {42}, "[42]"},
        {"a number seeds", "17", 42, {42}, "[42]"},
        {"text that is not JSON seeds", "[1, 2", 5, {5}, "[5]"},
        {"an empty file seeds", "", 5, {5}, "[5]"},
        {"non-numbers and out-of-range entries are dropped",
         "[\"a\", 5, true, -1, 101, 100, 0, null, [3], {\"x\": 1}, 55.5, -0.5, 1e39]",
         42,
         {5, 100, 0, 55.5f},
         "="},
        {"no valid entry reads as empty, unseeded", "[\"x\", -3, 250, false]", 42, {}, "="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one directory, and a file left by the previous case would turn "no file"
        // into something else.
        std::filesystem::remove(path());
        if (c.file) writeFile(*c.file);
        KrStatisticsData* data = KrStatisticsData::create(c.best);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(values(data->getResults()), c.expected);
        if (!c.fileAfter) {
            EXPECT_FALSE(fileText().has_value());
        } else if (*c.fileAfter == "=") {
            EXPECT_EQ(fileText(), c.file);
        } else {
            // The archive's spacing is its own: compare what a fresh read sees.
            ASSERT_TRUE(fileText().has_value());
            // Created with 0, the new object cannot seed itself, so the expected value must have
            // come from the file.
            EXPECT_EQ(values(KrStatisticsData::create(0)->getResults()), c.expected);
        }
    }
}

// A file with bad entries: the next save keeps only the results, and the graph values and the
// best come from the results alone.
TEST_F(KrStatisticsDataTest, BadEntriesAreGoneAfterTheNextSave) {
    struct Case {
        const char* file;
        std::vector<float> afterAdd;
        std::vector<int> prepared;
        int best;
    };
    // In the first case 5, 100, 0 and 55.5 survive and 7 is appended. The list keeps 55.5 but the
    // graph value is 55, and the best is 100. In the second, "12" is a string and not a number, so
    // 7 is alone.
    const std::vector<Case> cases = {
        {"[\"a\", 5, true, -1, 101, 100, 0, 55.5]", {5, 100, 0, 55.5f, 7}, {5, 100, 0, 55, 7}, 100},
        {"[1000, -1000, \"12\"]", {7}, {7}, 7},
        {"[[1, 2], {\"v\": 3}, 4]", {4, 7}, {4, 7}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(c.file);
        KrStatisticsData* data = KrStatisticsData::create(0);
        data->addResult(7);
        EXPECT_EQ(values(data->getResults()), c.afterAdd);
        EXPECT_EQ(integers(data->getPreparedData()), c.prepared);
        EXPECT_EQ(data->getMaxResult(), c.best);
        // No save() is called here: addResult() must have written the cleaned list itself.
        KrStatisticsData* reread = KrStatisticsData::create(0);
        EXPECT_EQ(values(reread->getResults()), c.afterAdd);
        const std::string text = fileText().value_or("");
        // Quotes, "true" and minus signs can come from the bad entries alone, so finding one means
        // that such an entry was written back.
        EXPECT_EQ(text.find('"'), std::string::npos) << text;
        EXPECT_EQ(text.find("true"), std::string::npos) << text;
        EXPECT_EQ(text.find('-'), std::string::npos) << text;
    }
}

TEST_F(KrStatisticsDataTest, AddResultAppendsAndWritesAtOnce) {
    KrStatisticsData* data = KrStatisticsData::create(0);
    EXPECT_FALSE(fileText().has_value());
    // Both ends of the range, 0 and 100, are valid, and the second 12 must be kept as a result of
    // its own.
    const std::vector<int> results = {0, 12, 100, 12};
    std::vector<float> expected;
    for (int r : results) {
        data->addResult(r);
        expected.push_back(static_cast<float>(r));
        EXPECT_EQ(values(KrStatisticsData::create(0)->getResults()), expected) << "after " << r;
    }
    // Numbers that no game gives are not results.
    for (int r : {-1, 101, 1000}) data->addResult(r);
    // -1 and 101 lie just outside the range. They must change neither the list in memory nor the
    // file.
    EXPECT_EQ(values(data->getResults()), expected);
    EXPECT_EQ(values(KrStatisticsData::create(0)->getResults()), expected);
}

TEST_F(KrStatisticsDataTest, SaveReportsAFailedWriteAndKeepsTheList) {
    KrStatisticsData* data = KrStatisticsData::create(0);
    data->addResult(4);
    // A directory where the file should be: it cannot be replaced.
    std::filesystem::remove(path());
    // The inner directory keeps the outer one from being empty, so a plain remove could not clear
    // the way either.
    std::filesystem::create_directories(path() + "/inside");
    EXPECT_FALSE(data->save());
    // This write fails as well, yet the 6 must stay in memory.
    data->addResult(6);
    EXPECT_EQ(values(data->getResults()), (std::vector<float>{4, 6}));
    std::filesystem::remove_all(path());
    // Once the obstacle is gone, one save writes the whole list, including the 6 whose own write
    // had failed.
    EXPECT_TRUE(data->save());
    EXPECT_EQ(values(KrStatisticsData::create(0)->getResults()), (std::vector<float>{4, 6}));
}

TEST_F(KrStatisticsDataTest, PreparedDataAndMaximum) {
    // Starts 11, 48, 85, 21, since 122 wraps to 21. As 101 is prime, no value repeats within the
    // first 101 entries.
    auto sequence = [](int n) {
        std::vector<int> v;
        // Steps of 37 folded into 0..100, so neighbours differ and the maximum moves around.
        for (int i = 0; i < n; ++i) v.push_back((i * 37 + 11) % 101);
        return v;
    };
    // Works out the expected graph values separately from the class: {3, 9, 1} with size 2 gives 9
    // and 1, the last bucket being short. Starting the maximum at 0 is right because results are
    // not negative.
    auto bucketMaxima = [](const std::vector<int>& v, std::size_t size) {
        std::vector<int> out;
        for (std::size_t i = 0; i < v.size(); i += size) {
            int m = 0;
            for (std::size_t j = i; j < i + size && j < v.size(); ++j) m = std::max(m, v[j]);
            out.push_back(m);
        }
        return out;
    };
    struct Case {
        const char* name;
        std::vector<int> results;
        std::size_t count;
        std::size_t bucket;
        int best;
    };
    const std::vector<int> s24 = sequence(24), s25 = sequence(25), s26 = sequence(26), s30 = sequence(30),
                           s50 = sequence(50), s49 = sequence(49), s624 = sequence(624), s1000 = sequence(1000);
    // Needs a non-empty list, since it dereferences the iterator; the empty case states its best
    // of 0 directly.
    auto maxOf = [](const std::vector<int>& v) { return *std::max_element(v.begin(), v.end()); };
    // The bucket sizes follow results / 25 + 1 in whole numbers, which keeps the graph at 25
    // points or fewer. 24 results give size 1 and 24 points, 25 give size 2 and 13 points, 49
    // still give size 2 and 25 points, and 50 go to size 3 and 17 points. The rows sit on both
    // sides of these steps, where an error of one would show.
    const std::vector<Case> cases = {
        {"empty", {}, 0, 1, 0},
        {"one", {12}, 1, 1, 12},
        {"three", {3, 9, 1}, 3, 1, 9},
        {"zeros", {0, 0}, 2, 1, 0},
        {"24 each its own", s24, 24, 1, maxOf(s24)},
        {"25 in pairs", s25, 13, 2, maxOf(s25)},
        {"26 in pairs", s26, 13, 2, maxOf(s26)},
        {"30 in pairs", s30, 15, 2, maxOf(s30)},
        {"49 in pairs", s49, 25, 2, maxOf(s49)},
        {"50 in threes", s50, 17, 3, maxOf(s50)},
        {"624 in 25s", s624, 25, 25, maxOf(s624)},
        {"1000 in 41s", s1000, 25, 41, maxOf(s1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing the file anew replaces the results of the previous case.
        KrStatisticsData* data = withResults(c.results);
        const std::vector<int> prepared = integers(data->getPreparedData());
        EXPECT_EQ(prepared.size(), c.count);
        EXPECT_EQ(prepared, bucketMaxima(c.results, c.bucket));
        EXPECT_EQ(data->getMaxResult(), c.best);
    }
    // A small list, spelled out.
    EXPECT_EQ(integers(withResults({3, 9, 1})->getPreparedData()), (std::vector<int>{3, 9, 1}));
}

TEST_F(KrStatisticsDataTest, FractionsAreTruncated) {
    // Rounding would give 13 and 100 for the first and third entries. The best is cut in the same
    // way as the graph values, so the two agree on 99.
    writeFile("[12.9, 0.4, 99.99, 3]");
    KrStatisticsData* data = KrStatisticsData::create(0);
    EXPECT_EQ(integers(data->getPreparedData()), (std::vector<int>{12, 0, 99, 3}));
    EXPECT_EQ(data->getMaxResult(), 99);
}

} // namespace

TEST_F(KrStatisticsDataTest, OpeningRemovesTheLeftoversOfSavesThatDied) {
    writeFile("[12, 40]");
    // Temporary files of saves killed before their rename, and files that only look alike.
    const std::vector<std::string> leftovers = {"statistics.dat.tmp-Ab12Cd", "statistics.dat.tmp-000000"};
    // Near misses of the pattern: another suffix, another base name, and a tail of two characters
    // where the removed files have six.
    const std::vector<std::string> others = {"statistics.dat.bak", "other.dat.tmp-Ab12Cd", "statistics.dat.tmp-ab"};
    // The text is broken JSON, like a write cut short, and must not affect the list, which still
    // comes from "statistics.dat".
    for (const std::string& name : leftovers) std::ofstream(m_dir + name) << "[1";
    for (const std::string& name : others) std::ofstream(m_dir + name) << "[1";
    // Creating the object is what triggers the clean-up; no save is needed.
    KrStatisticsData* data = KrStatisticsData::create(0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(values(data->getResults()), (std::vector<float>{12.0f, 40.0f}));
    for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(m_dir + name)) << name;
    for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(m_dir + name)) << name;
}
