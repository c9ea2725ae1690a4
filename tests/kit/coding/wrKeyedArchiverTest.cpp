#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/data/JsonNode.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/coding/wrKeyedArchiverJSON.h"
#include "tests/support/NoFreeFileDescriptors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

using namespace engine;
using wrenlib::wrKeyedArchiver;
using wrenlib::wrKeyedArchiverJSON;

namespace {

Float* num(float v) { return Float::create(v); }
Bool* flag(bool v) { return Bool::create(v); }
String* str(const char* v) { return String::create(v); }
Array* arr(std::initializer_list<Object*> items) {
    Array* a = Array::create();
    for (Object* o : items) a->addObject(o);
    return a;
}
Dictionary* dict(std::initializer_list<std::pair<const char*, Object*>> members) {
    Dictionary* d = Dictionary::create();
    for (const auto& [key, value] : members) d->setObject(value, key);
    return d;
}

Object* decode(const std::string& text) { return wrKeyedArchiver::unarchiveObjectWithData(nullptr, String::create(text)); }

std::string encode(Object* root, bool formatted = false) {
    String* text = wrKeyedArchiver::archivedDataWithRootObject(root, formatted);
    return text ? text->getString() : "<null>";
}

std::string readFile(const std::string& path) {
    return FileUtils::getInstance()->getStringFromFile(path).value_or("<missing>");
}

class ArchiveTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_dir = FileUtils::getInstance()->getWritablePath() + "archive-" + info->name() + "/";
        std::filesystem::create_directories(m_dir);
    }
    AutoreleasePoolScope m_pool;
    std::string m_dir;
};

} // namespace

TEST_F(ArchiveTest, DecodesJsonIntoContainersAndBoxedValues) {
    struct Case {
        const char* text;
        Object* expected; // compared with isEqual, which also tells the boxed kinds apart
    };
    const Case cases[] = {
        {R"({"a":1,"b":[true,"x",2.5]})", dict({{"a", num(1)}, {"b", arr({flag(true), str("x"), num(2.5f)})}})},
        {"[]", arr({})},
        {"{}", dict({})},
        {R"("x")", str("x")},
        {"7", num(7)},
        {"false", flag(false)},
        {"16777217", num(16777216)},        // 2^24 + 1 has no float: the nearest one
        {"0.1", num(0.1f)},
        {"-1e-50", num(-0.0f)},
        {"1e39", num(std::numeric_limits<float>::max())}, // beyond float's range: saturated
        {R"({"a":1,"a":2})", dict({{"a", num(2)}})},
        {R"({"a":[1],"b":0,"a":{"c":"d"}})", dict({{"a", dict({{"c", str("d")}})}, {"b", num(0)}})},
        {"[1,null,2]", arr({num(1), num(2)})},
        {R"({"a":null,"b":1})", dict({{"b", num(1)}})},
        {R"({"a":1,"a":null})", dict({{"a", num(1)}})}, // null adds nothing and replaces nothing
        {R"({"\u00e9\"":"\ud83d\udc1e"})", dict({{"\xc3\xa9\"", str("\xf0\x9f\x90\x9e")}})},
        {R"({"__metadata":"shape","n":1})", dict({{"__metadata", str("shape")}, {"n", num(1)}})},
    };
    for (const Case& c : cases) {
        Object* got = decode(c.text);
        ASSERT_NE(got, nullptr) << c.text;
        EXPECT_TRUE(c.expected->isEqual(got)) << c.text << " gave " << encode(arr({got}));
        // The tree path (parse, then getObjectWithNode) gives the same objects.
        Object* viaTree = wrKeyedArchiverJSON::create()->getObjectWithNode(JsonNode::parse(c.text));
        EXPECT_TRUE(c.expected->isEqual(viaTree)) << c.text;
    }
}

TEST_F(ArchiveTest, MemberOrderIsTheTextOrderOfFirstOccurrence) {
    auto* d = objectCast<Dictionary>(decode(R"({"z":1,"a":2,"m":3,"a":4})"));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->count(), 3u);
    EXPECT_EQ(d->entryAt(0).stringKey, "z");
    EXPECT_EQ(d->entryAt(1).stringKey, "a");
    EXPECT_EQ(d->entryAt(2).stringKey, "m");
    EXPECT_EQ(encode(d), R"({"z":1,"a":4,"m":3})");
}

TEST_F(ArchiveTest, NoObjectForEmptyBrokenOrNullText) {
    const std::string cases[] = {"", " ", "null", "not json", "{", R"({"a":1,})", "[1]x", "[1] [2]",
                                 std::string("[1]\0", 4), std::string(513, '[') + std::string(513, ']')};
    for (const std::string& text : cases) EXPECT_EQ(decode(text), nullptr) << text;
    EXPECT_EQ(wrKeyedArchiver::unarchiveObjectWithData(nullptr, nullptr), nullptr);
}

TEST_F(ArchiveTest, BrokenTextFreesWhatWasBuiltSoFar) {
    const long before = Object::liveObjectCount();
    {
        AutoreleasePoolScope scope;
        EXPECT_EQ(decode(R"({"a":[1,2,{"b":"long enough to need the heap, surely"},[3,)"), nullptr);
        EXPECT_EQ(decode(std::string(600, '[')), nullptr);
    }
    EXPECT_EQ(Object::liveObjectCount(), before);
}

TEST_F(ArchiveTest, EncodesTheKnownKindsAndLeavesOthersOut) {
    struct Case {
        Object* root;
        const char* text;
    };
    const Case cases[] = {
        {dict({{"n", Integer::create(3)}, {"s", str("x")}}), R"({"s":"x"})"},
        {arr({num(0.1f), num(2.0f), num(2.000001f), num(72.25f), num(-0.5f)}), "[0.1,2,2,72.25,-0.5]"},
        {arr({Double::create(1.5), Integer::create(1), arr({}), dict({}), flag(false)}), "[[],{},false]"},
        {arr({}), "[]"},
        {dict({{"q\"\\\n", str("\xe2\x98\x83\t")}}), "{\"q\\\"\\\\\\n\":\"\xe2\x98\x83\\t\"}"},
        {arr({num(std::numeric_limits<float>::quiet_NaN()), num(1)}), "[1]"}, // no number at all
        {str("x"), "<null>"},
        {num(1), "<null>"},
        {flag(true), "<null>"},
        {Integer::create(1), "<null>"},
        {nullptr, "<null>"},
    };
    for (const Case& c : cases) EXPECT_EQ(encode(c.root), c.text);
}

// Numbers past float's range become the largest finite float of their sign, on reading and on
// writing, so they survive as numbers instead of turning into infinities that JSON cannot hold.
TEST_F(ArchiveTest, NumbersBeyondTheFloatRangeSaturate) {
    constexpr float largest = std::numeric_limits<float>::max();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const std::string largestText = "340282346638528859811704183484516925440";
    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {"[1e39]", largest},
        {"[-1e39]", -largest},
        {"[3.5e38]", largest},
        {"[1e308]", largest},
        {"[-1.7976931348623157e308]", -largest},
        {"[3.4028235e38]", largest},   // the largest float's own shortest text
        {"[3.4028234e38]", 3.4028234e38f},
        {"[-1e-50]", -0.0f},           // underflow keeps its sign and becomes zero
    };
    for (const Case& c : cases) {
        auto* a = objectCast<Array>(decode(c.text));
        ASSERT_NE(a, nullptr) << c.text;
        ASSERT_EQ(a->count(), 1u) << c.text;
        auto* f = objectCast<Float>(a->objectAtIndex(0));
        ASSERT_NE(f, nullptr) << c.text;
        EXPECT_EQ(f->getValue(), c.expected) << c.text;
    }
    // The case that used to print null: every member survives as a number.
    EXPECT_EQ(encode(decode(R"({"a":1e39,"b":[3.5e38]})")), "{\"a\":" + largestText + ",\"b\":[" + largestText + "]}");
    EXPECT_EQ(encode(arr({num(infinity), num(-infinity)})), "[" + largestText + ",-" + largestText + "]");
    auto* back = objectCast<Array>(decode(encode(arr({num(-infinity)}))));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(arr({num(-largest)})->isEqual(back));
}

// Whatever the writer gives reads back to floats that it writes as the same text: near the
// distance below which a number is written as its integer, a float that would print n.00001 but
// read back just short of it is written as the integer at once.
TEST_F(ArchiveTest, WrittenNumbersAreAFixedPoint) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {8.00001049f, "8"},
        {-15.0000105f, "-15"},
        {1.00000007e-5f, "0"},
        {-1.05e-5f, "0"},
        {2.0000105f, "2.00001"}, // reads back past the distance: stays as it is
        {8.0000114f, "8.000011"},
        {0.5f, "0.5"},
        {1e-7f, "0"},
        {0.333333343f, "0.333333"},
    };
    for (const Case& c : cases) {
        const std::string once = encode(arr({num(c.value)}));
        std::string bracketed = "[";
        bracketed += c.text;
        bracketed += "]";
        EXPECT_EQ(once, bracketed) << c.value;
        EXPECT_EQ(encode(decode(once)), once) << c.value;
    }
    // A sweep over every float of a stretch around the integers 7 and 8.
    srand48(10);
    int checked = 0;
    for (float x = 6.9999f; x < 8.0001f; x = std::nextafter(x, 100.0f)) {
        if (std::fabs(x - std::trunc(x)) > 0.00002f && lrand48() % 64 != 0) continue;
        const std::string once = encode(arr({num(x)}));
        ASSERT_EQ(encode(decode(once)), once) << x;
        ++checked;
    }
    EXPECT_GT(checked, 1000);
}

// Strings are UTF-8 both ways. A lone surrogate escape (high or low) and raw bytes that are no
// UTF-8 make the text invalid, as for the reader every such text is; the writer gives no text
// for a string or key that is not UTF-8, so a file it writes always reads back.
TEST_F(ArchiveTest, OnlyValidUtf8IsReadOrWritten) {
    const std::string refused[] = {
        R"(["\ud800"])", R"(["\udc00"])", R"(["a\udfffb"])", R"(["\ud83d\u0041"])", R"({"\udc00":1})",
        "[\"\xff\"]", "[\"\xc0\xaf\"]", "[\"\xed\xa0\x80\"]", "[\"\xf4\x90\x80\x80\"]", "[\"\xe2\x82\"]",
        "{\"\x80\":1}", "[\"\\udc00\",\"\xff\"]",
    };
    for (const std::string& text : refused) EXPECT_EQ(decode(text), nullptr) << text;

    const std::pair<const char*, const char*> accepted[] = {
        {R"(["\ud83d\udc1e"])", "[\"\xf0\x9f\x90\x9e\"]"},
        {"[\"\xf4\x8f\xbf\xbf\"]", "[\"\xf4\x8f\xbf\xbf\"]"},
        {R"(["\u0000x"])", R"(["\u0000x"])"},
        {"[\"\xef\xbf\xbd\"]", "[\"\xef\xbf\xbd\"]"},
    };
    for (const auto& [text, written] : accepted) EXPECT_EQ(encode(decode(text)), written) << text;

    EXPECT_EQ(encode(arr({str("ok"), str("\xff")})), "<null>");
    EXPECT_EQ(encode(dict({{"\xed\xb0\x80", num(1)}})), "<null>");
    EXPECT_EQ(encode(dict({{"a", arr({dict({{"b", str("\xe2\x82")}})})}})), "<null>");
    const std::string path = m_dir + "strings.json";
    ASSERT_TRUE(wrKeyedArchiver::archiveRootObjectToFile(arr({str("old")}), path.c_str(), false));
    EXPECT_FALSE(wrKeyedArchiver::archiveRootObjectToFile(arr({str("\x80")}), path.c_str(), false));
    EXPECT_EQ(readFile(path), R"(["old"])");
}

TEST_F(ArchiveTest, IntegerKeysBecomeDecimalMemberNames) {
    Dictionary* d = Dictionary::create();
    d->setObject(str("one"), 1L);
    d->setObject(str("minus"), -2L);
    EXPECT_EQ(encode(d), R"({"1":"one","-2":"minus"})");
}

TEST_F(ArchiveTest, FormattedTextIndentsWithTabs) {
    Dictionary* root = dict({{"a", num(1)}, {"b", arr({flag(true), str("x"), dict({{"c", arr({})}})})}, {"d", dict({})}});
    EXPECT_EQ(encode(root, true),
              "{\n"
              "\t\"a\" : 1,\n"
              "\t\"b\" : [\n"
              "\t\ttrue,\n"
              "\t\t\"x\",\n"
              "\t\t{\n"
              "\t\t\t\"c\" : []\n"
              "\t\t}\n"
              "\t],\n"
              "\t\"d\" : {}\n"
              "}");
}

TEST_F(ArchiveTest, FileRoundTripInBothForms) {
    Dictionary* root = dict({
        {"name", str("Ladybug \xf0\x9f\x90\x9e \"Brain\"")},
        {"weight", num(72.25f)},
        {"count", num(100)},
        {"negative", num(-3.5f)},
        {"on", flag(true)},
        {"off", flag(false)},
        {"list", arr({num(1), str(""), arr({}), dict({{"deep", arr({flag(false), num(0.5f)})}})})},
        {"empty", dict({})},
        {"nested", dict({{"a", dict({{"b", dict({{"c", str("d")}})}})}})},
    });
    for (bool formatted : {false, true}) {
        const std::string path = m_dir + (formatted ? "formatted.json" : "compact.json");
        ASSERT_TRUE(wrKeyedArchiver::archiveRootObjectToFile(root, path.c_str(), formatted));
        EXPECT_EQ(readFile(path), encode(root, formatted)); // no trailing newline, nothing else
        Object* back = wrKeyedArchiver::unarchiveObjectWithFile(nullptr, path.c_str());
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(root->isEqual(back)) << readFile(path);
    }
}

TEST_F(ArchiveTest, ReadsRelativeNamesThroughTheSearchPaths) {
    std::filesystem::create_directories(m_dir + "package/settings");
    std::ofstream(m_dir + "package/settings/animals.json") << R"([{"name":"mouse","weight":0.4}])";
    FileUtils::getInstance()->setSearchPaths({m_dir + "package"});
    Object* got = wrKeyedArchiver::unarchiveObjectWithFile(nullptr, "settings/animals.json");
    FileUtils::getInstance()->reset();
    EXPECT_TRUE(arr({dict({{"name", str("mouse")}, {"weight", num(0.4f)}})})->isEqual(got));
    EXPECT_EQ(wrKeyedArchiver::unarchiveObjectWithFile(nullptr, (m_dir + "missing.json").c_str()), nullptr);
    EXPECT_EQ(wrKeyedArchiver::unarchiveObjectWithFile(nullptr, nullptr), nullptr);
    std::ofstream(m_dir + "empty.json").flush();
    EXPECT_EQ(wrKeyedArchiver::unarchiveObjectWithFile(nullptr, (m_dir + "empty.json").c_str()), nullptr);
}

// The file is replaced atomically: a failed write answers false and never truncates or damages
// what was there (these cases fail for root too, unlike a read-only directory).
TEST_F(ArchiveTest, FailedFileWriteAnswersFalseAndLeavesTheOldFile) {
    Array* root = arr({num(1)});

    const std::string missingDir = m_dir + "missing/out.json";
    EXPECT_FALSE(wrKeyedArchiver::archiveRootObjectToFile(root, missingDir.c_str(), false));
    EXPECT_FALSE(std::filesystem::exists(m_dir + "missing"));

    std::ofstream(m_dir + "plain") << "not a directory";
    EXPECT_FALSE(wrKeyedArchiver::archiveRootObjectToFile(root, (m_dir + "plain/out.json").c_str(), false));
    EXPECT_EQ(readFile(m_dir + "plain"), "not a directory");

    // An existing file whose name leaves no room for the temporary file's suffix: the old file
    // must come through whole.
    const std::string longName = m_dir + std::string(250, 'n');
    std::ofstream(longName) << R"({"old":true})";
    ASSERT_EQ(readFile(longName), R"({"old":true})");
    EXPECT_FALSE(wrKeyedArchiver::archiveRootObjectToFile(root, longName.c_str(), false));
    EXPECT_EQ(readFile(longName), R"({"old":true})");

    // A directory in the file's place is not replaced.
    std::filesystem::create_directories(m_dir + "taken.json/keep");
    EXPECT_FALSE(wrKeyedArchiver::archiveRootObjectToFile(root, (m_dir + "taken.json").c_str(), false));
    EXPECT_TRUE(std::filesystem::exists(m_dir + "taken.json/keep"));

    // Nothing to write: the old file stays too.
    const std::string path = m_dir + "kept.json";
    ASSERT_TRUE(wrKeyedArchiver::archiveRootObjectToFile(root, path.c_str(), false));
    EXPECT_FALSE(wrKeyedArchiver::archiveRootObjectToFile(str("bare"), path.c_str(), false));
    EXPECT_FALSE(wrKeyedArchiver::archiveRootObjectToFile(root, nullptr, false));
    EXPECT_EQ(readFile(path), "[1]");

    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

// The statistics file's case: the old content survives a disk that fills up mid-write (a file
// size limit stands in for it, and stops root too) and a directory where no file can be made.
TEST_F(ArchiveTest, FullDiskOrNoNewFileLeavesTheOldFile) {
    Array* big = Array::create();
    for (int i = 0; i < 5000; ++i) big->addObject(num(static_cast<float>(i)));
    const std::string path = m_dir + "statistics.dat";
    ASSERT_TRUE(wrKeyedArchiver::archiveRootObjectToFile(arr({num(7)}), path.c_str(), false));

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = wrKeyedArchiver::archiveRootObjectToFile(big, path.c_str(), true);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(path), "[7]");

    bool withoutDescriptors = true;
    {
        lbtest::NoFreeFileDescriptors exhausted; // no temporary file can be made, even by root
        ASSERT_TRUE(exhausted.active());
        withoutDescriptors = wrKeyedArchiver::archiveRootObjectToFile(big, path.c_str(), false);
    }
    EXPECT_FALSE(withoutDescriptors);
    EXPECT_EQ(readFile(path), "[7]");
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

TEST_F(ArchiveTest, SuccessfulWriteReplacesALongerOldFileWhole) {
    const std::string path = m_dir + "state.json";
    std::ofstream(path) << R"({"a very long old member":"that must not leave a tail behind"})";
    ASSERT_TRUE(wrKeyedArchiver::archiveRootObjectToFile(dict({{"a", num(1)}}), path.c_str(), false));
    EXPECT_EQ(readFile(path), R"({"a":1})");
}

TEST_F(ArchiveTest, WritingTooDeepANestingLeavesTheDeepPartOut) {
    // Deeper than any reader accepts (and what a container holding itself would give).
    Array* root = Array::create();
    Array* innermost = root;
    for (int i = 1; i < 600; ++i) {
        Array* next = Array::create();
        innermost->addObject(next);
        innermost = next;
    }
    String* text = wrKeyedArchiver::archivedDataWithRootObject(root, false);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), std::string(512, '[') + std::string(512, ']'));
    EXPECT_NE(wrKeyedArchiver::unarchiveObjectWithData(nullptr, text), nullptr);
}
