/*
 * Pins down the path and text helpers of wrString and wrStringByIndex, mostly through tables of
 * input and expected text. A row carries its own callable, so one parameterised body serves
 * several helpers, and results are compared as std::string by way of text(). Object identity, null
 * arguments and joining have tests of their own. The regular-expression tests at the end go
 * through the Java host, scripted or desktop, and therefore need a JVM. Scripted calls are also
 * checked against the host's journal.
 */
#include "kit/coding/wrString.h"
#include "kit/coding/wrStringByIndex.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::String;
using wrenlib::wrString;

namespace {

// A null result turns into "<null>", so a comparison fails with a readable message instead of
// dereferencing null. It also keeps null distinct from an empty string, a difference these tests
// depend on.
std::string text(const String* s) { return s != nullptr ? s->getString() : "<null>"; }

// One table row. The text in what becomes the name of the generated test, so it must be unique
// within the table and use only letters, digits and underscores.
struct Unary {
    const char* what;
    std::function<String*(String*)> operation;
    const char* input;
    const char* expected;
};

class wrStringUnary : public testing::TestWithParam<Unary> {
protected:
    // As a member the pool is built before the test body and destroyed after it, so it outlasts
    // the raw String pointers that the body handles.
    engine::AutoreleasePoolScope pool;
};

TEST_P(wrStringUnary, GivesTheExpectedText) {
    const Unary& c = GetParam();
    // Only the characters are compared here, not whether the helper returned a new object or its
    // argument. Identity is checked separately further down.
    EXPECT_EQ(text(c.operation(String::create(c.input))), c.expected);
}

// The lambdas give the four helpers one call signature, so a row can store any of them in the same
// std::function field.
const auto deletingLast = [](String* s) { return wrString::getStringByDeletingLastPathComponent(s); };
const auto deletingExtension = [](String* s) { return wrString::getStringByDeletingPathExtension(s); };
const auto lastComponent = [](String* s) { return wrString::getLastPathComponent(s); };
const auto extension = [](String* s) { return wrString::getPathExtension(s); };

// The rows fix where each helper cuts. Deleting the last component cuts at the last '/' only:
// "dir/sub/file.png" gives "dir/sub", while "a\b" has no '/' and gives empty text. Taking the last
// component accepts both separators, so "a/b\c" gives "c". The extension helpers look for the last
// dot in the whole path, even inside a directory name: "dir.d/file" splits into "dir" and
// "d/file". Without a dot both return the full text.
INSTANTIATE_TEST_SUITE_P(
    Cases, wrStringUnary,
    testing::Values(
        Unary{"DeletingLastOfRootChild", deletingLast, "/a", ""},
        Unary{"DeletingLastWithTrailingSlash", deletingLast, "a/b/", "a/b"},
        Unary{"DeletingLastOfNested", deletingLast, "dir/sub/file.png", "dir/sub"},
        Unary{"DeletingLastIgnoresBackslash", deletingLast, "a\\b", ""},
        Unary{"DeletingLastWithoutSlash", deletingLast, "file", ""},
        Unary{"DeletingExtensionOfDoubleExtension", deletingExtension, "archive.tar.gz", "archive.tar"},
        Unary{"DeletingExtensionWithoutDot", deletingExtension, "dir/file", "dir/file"},
        Unary{"DeletingExtensionOfDirectoryDot", deletingExtension, "dir.d/file", "dir"},
        Unary{"DeletingExtensionOfTrailingDot", deletingExtension, "file.", "file"},
        Unary{"LastComponentMixedSeparators", lastComponent, "a/b\\c", "c"},
        Unary{"LastComponentSlash", lastComponent, "fonts/arial.ttf", "arial.ttf"},
        Unary{"LastComponentTrailingSeparator", lastComponent, "a/b/", ""},
        Unary{"LastComponentWithoutSeparator", lastComponent, "abc", "abc"},
        Unary{"ExtensionThroughDirectoryDot", extension, "dir.d/file", "d/file"},
        Unary{"ExtensionLastDot", extension, "archive.tar.gz", "gz"},
        Unary{"ExtensionWithoutDot", extension, "file", "file"},
        Unary{"ExtensionOfTrailingDot", extension, "file.", ""}),
    [](const testing::TestParamInfo<Unary>& info) { return std::string(info.param.what); });

// When there is nothing to cut, the two getters hand back their argument itself rather than a
// copy, so a caller can end up with two pointers to one object.
TEST(wrString, LastComponentAndExtensionWithoutSeparatorAreTheSameObject) {
    engine::AutoreleasePoolScope pool;
    String* plain = String::create("abc");
    EXPECT_EQ(wrString::getLastPathComponent(plain), plain);
    EXPECT_EQ(wrString::getPathExtension(plain), plain);
    String* path = String::create("a/b.c");
    // Here the results are parts of the input, "b.c" and "c", so they have to be other objects and
    // the input must keep its full text.
    EXPECT_NE(wrString::getLastPathComponent(path), path);
    EXPECT_NE(wrString::getPathExtension(path), path);
    EXPECT_EQ(text(path), "a/b.c"); // the argument is never changed
}

// The two-operand counterpart of Unary. The order of a and b matters, since a is the base and b is
// what gets appended.
struct Binary {
    const char* what;
    std::function<String*(const String*, const String*)> operation;
    const char* a;
    const char* b;
    const char* expected;
};

class wrStringBinary : public testing::TestWithParam<Binary> {
protected:
    engine::AutoreleasePoolScope pool;
};

TEST_P(wrStringBinary, GivesTheExpectedText) {
    const Binary& c = GetParam();
    // Both operands are created anew for each row, so no row can be affected by what an earlier
    // one did to its strings.
    EXPECT_EQ(text(c.operation(String::create(c.a), String::create(c.b))), c.expected);
}

// These wrappers take const operands, which shows that appending works on strings the caller may
// not modify.
const auto appending = [](const String* a, const String* b) { return wrString::getStringByAppendingString(a, b); };
const auto appendingComponent = [](const String* a, const String* b) {
    return wrString::getStringByAppendingPathComponent(a, b);
};
const auto appendingExtension = [](const String* a, const String* b) {
    return wrString::getStringByAppendingPathExtension(a, b);
};

// Joining is literal and nothing is normalised. "dir/" and "file" give "dir//file" because the
// separator is added without looking at the end of the base. An empty base still gets it, hence
// "/x", and an empty extension still gets its dot, hence "file.".
INSTANTIATE_TEST_SUITE_P(
    Cases, wrStringBinary,
    testing::Values(Binary{"Appending", appending, "ab", "cd", "abcd"},
                    Binary{"AppendingEmpty", appending, "", "", ""},
                    Binary{"ComponentToEmpty", appendingComponent, "", "x", "/x"},
                    Binary{"Component", appendingComponent, "dir", "file", "dir/file"},
                    Binary{"ComponentAfterSlash", appendingComponent, "dir/", "file", "dir//file"},
                    Binary{"Extension", appendingExtension, "file", "png", "file.png"},
                    Binary{"ExtensionEmpty", appendingExtension, "file", "", "file."}),
    [](const testing::TestParamInfo<Binary>& info) { return std::string(info.param.what); });

// Helpers that build a new text read null as "", so appending "x" as a component to null gives
// "/x", just as it does for an empty base.
TEST(wrString, NullArgumentsCountAsEmptyText) {
    engine::AutoreleasePoolScope pool;
    EXPECT_EQ(text(wrString::getStringByAppendingPathComponent(nullptr, String::create("x"))), "/x");
    EXPECT_EQ(text(wrString::getStringByAppendingString(String::create("a"), nullptr)), "a");
    EXPECT_EQ(text(wrString::getStringByDeletingLastPathComponent(nullptr)), "");
    // These two getters answer null with null and not with empty text, in line with returning
    // their argument when there is nothing to cut. Their callers have to be ready for a null
    // result.
    EXPECT_EQ(wrString::getLastPathComponent(nullptr), nullptr);
    EXPECT_EQ(wrString::getPathExtension(nullptr), nullptr);
    // Splitting null still yields an array, only an empty one, so count() can be called on it
    // without a check.
    EXPECT_EQ(wrString::getPathComponents(nullptr)->count(), 0u);
    EXPECT_EQ(text(wrString::getPathWithComponents(nullptr)), "");
}

// Unpacks the boxed strings in array order, so that whole vectors can be compared and both are
// printed on a mismatch. The array is dereferenced at once and must not be null.
std::vector<std::string> texts(const engine::Array* array) {
    std::vector<std::string> out;
    for (engine::Object* o : *array) out.push_back(text(engine::objectCast<String>(o)));
    return out;
}

// The pieces are the exact list expected, with empty pieces included and in order.
struct Components {
    const char* path;
    std::vector<std::string> pieces;
};

class wrStringComponents : public testing::TestWithParam<Components> {
protected:
    engine::AutoreleasePoolScope pool;
};

// The comparison covers the number of pieces as well as their text, so a dropped or an extra empty
// piece fails the row.
TEST_P(wrStringComponents, SplitsAtBothSeparators) {
    EXPECT_EQ(texts(wrString::getPathComponents(String::create(GetParam().path))), GetParam().pieces);
}

// Each separator closes a piece, even an empty one, and text left after the last separator forms
// one more. "/a//b/" therefore gives "", "a", "" and "b", with nothing after the final slash. "/"
// gives a single empty piece and "" gives none. In the last row the four backslashes in the source
// are two characters, so two empty pieces come before "x".
INSTANTIATE_TEST_SUITE_P(Cases, wrStringComponents,
                         testing::Values(Components{"/a//b/", {"", "a", "", "b"}},
                                         Components{"a/b\\c", {"a", "b", "c"}},
                                         Components{"abc", {"abc"}},
                                         Components{"", {}},
                                         Components{"/", {""}},
                                         Components{"a//", {"a", ""}},
                                         Components{"\\\\x", {"", "", "x"}}));

TEST(wrString, PathWithComponentsJoinsTheBoxedStrings) {
    engine::AutoreleasePoolScope pool;
    engine::Array* pieces = engine::Array::create();
    // An array without elements joins to empty text, with no separator.
    EXPECT_EQ(text(wrString::getPathWithComponents(pieces)), "");
    for (const char* p : {"", "a", "", "b"}) pieces->addObject(String::create(p));
    // Separators go between pieces only: four pieces need three, and the empty first piece is what
    // produces the leading slash.
    EXPECT_EQ(text(wrString::getPathWithComponents(pieces)), "/a//b");
    // Joining what splitting gave rebuilds a path without trailing separator.
    EXPECT_EQ(text(wrString::getPathWithComponents(wrString::getPathComponents(String::create("x/y/z")))), "x/y/z");
}

// An index equal to the length is still valid and gives an empty string; one past that gives null.
// For "abc" index 2 is "c", 3 is empty and 4 is null.
TEST(wrStringByIndex, OneCharacterEmptyAtTheEndNullBeyond) {
    engine::AutoreleasePoolScope pool;
    String* s = String::create("abc");
    EXPECT_EQ(text(wrenlib::wrStringByIndex(s, 0)), "a");
    EXPECT_EQ(text(wrenlib::wrStringByIndex(s, 2)), "c");
    EXPECT_EQ(text(wrenlib::wrStringByIndex(s, 3)), "");
    EXPECT_EQ(wrenlib::wrStringByIndex(s, 4), nullptr);
    // The cast gives the largest size_t. A bounds check that computed index + 1 would wrap to 0
    // and let this index through.
    EXPECT_EQ(wrenlib::wrStringByIndex(s, static_cast<std::size_t>(-1)), nullptr);
    EXPECT_EQ(wrenlib::wrStringByIndex(nullptr, 0), nullptr);
    // In an empty string index 0 is already the end position, so the answer is empty text and not
    // null.
    EXPECT_EQ(text(wrenlib::wrStringByIndex(String::create(""), 0)), "");
}

// The regular-expression test is answered by the Java host.
class wrStringRegex : public testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test goes on to call
    // the host without a JVM.
    void SetUp() override { ASSERT_NE(lbtest::jvm(), nullptr); }
    engine::AutoreleasePoolScope pool;
};

TEST_F(wrStringRegex, ScriptedHostReceivesTextFirstAndDecides) {
    // Nothing scripted: the scripted host runs Java's own whole-text match, as headless runs need.
    EXPECT_TRUE(wrString::validateWithRegularExpression(String::create("abc"), String::create("a.c")));
    // The pattern matches the first three characters of "abcd", but the match has to cover the
    // whole text.
    EXPECT_FALSE(wrString::validateWithRegularExpression(String::create("abcd"), String::create("a.c")));
    // The umlauts take several bytes in UTF-8 and the emoji takes two char units in Java, so this
    // call and its journal line show that such text crosses into Java undamaged.
    EXPECT_TRUE(wrString::validateWithRegularExpression(String::create("Grüße 🐞"), String::create("[^@]+")));
    // A scripted answer wins over the real one.
    lbtest::host::answerBoolean("wrExtrasHelper", "validateWithRegularExpression", false);
    // The pattern does match "plain", so the false can only come from the scripted answer.
    EXPECT_FALSE(wrString::validateWithRegularExpression("plain", "p.*"));
    // The journal lists the calls in order with their arguments, whether the answer was computed
    // or scripted. Text first and pattern second is the order the Java method expects; swapping
    // them would show here.
    EXPECT_EQ(lbtest::host::journal(), (std::vector<std::string>{
                                           "wrExtrasHelper.validateWithRegularExpression(\"abc\", \"a.c\")",
                                           "wrExtrasHelper.validateWithRegularExpression(\"abcd\", \"a.c\")",
                                           "wrExtrasHelper.validateWithRegularExpression(\"Grüße 🐞\", \"[^@]+\")",
                                           "wrExtrasHelper.validateWithRegularExpression(\"plain\", \"p.*\")",
                                       }));
}

// The host is first told to answer true, so a false result can only come from the failure.
TEST_F(wrStringRegex, AFailingHostAnswersFalse) {
    lbtest::host::answerBoolean("wrExtrasHelper", "validateWithRegularExpression", true);
    lbtest::host::fail("wrExtrasHelper", "validateWithRegularExpression");
    EXPECT_FALSE(wrString::validateWithRegularExpression("abc", "a.c"));
    // A single entry shows that the call did reach the host and was not repeated after failing.
    EXPECT_EQ(lbtest::host::journal().size(), 1u);
}

// One row: the text, the pattern and whether the pattern covers the whole text.
struct Match {
    const char* text;
    const char* pattern;
    bool matches;
};

// The parameter comes in through WithParamInterface because wrStringRegex already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class wrStringDesktopRegex : public wrStringRegex, public testing::WithParamInterface<Match> {};

TEST_P(wrStringDesktopRegex, MatchesTheWholeText) {
    const Match& m = GetParam();
    EXPECT_EQ(wrString::validateWithRegularExpression(m.text, m.pattern), m.matches)
        << '"' << m.text << "\" against " << m.pattern << " (scripted host)";
    // The same row runs again on the desktop host, so a difference between the two hosts fails
    // under the message that names the host.
    lbtest::host::useDesktop();
    EXPECT_EQ(wrString::validateWithRegularExpression(m.text, m.pattern), m.matches)
        << '"' << m.text << "\" against " << m.pattern << " (desktop host)";
}

// An empty pattern matches only empty text. "." accepts the emoji, since Java's regex works on
// code points and not on char units. "\d{1,4}" covers just four of the five digits and so fails.
// The last three patterns are malformed, and they must give false rather than let an exception
// out.
INSTANTIATE_TEST_SUITE_P(Cases, wrStringDesktopRegex,
                         testing::Values(Match{"abc", "a.c", true}, Match{"abcd", "a.c", false},
                                         Match{"xabc", "a.c", false}, Match{"", "", true},
                                         Match{"", "a*", true}, Match{"ab", "", false},
                                         Match{"user@example.com", "[^@\\s]+@[^@\\s]+\\.[a-z]{2,}", true},
                                         Match{"user@example", "[^@\\s]+@[^@\\s]+\\.[a-z]{2,}", false},
                                         Match{"Grüße", "\\p{L}+", true}, Match{"Жук", "[А-Яа-я]+", true},
                                         Match{"🐞", ".", true}, Match{"12345", "\\d{1,4}", false},
                                         Match{"abc", "[", false}, Match{"abc", "(a", false},
                                         Match{"abc", "*", false}));

} // namespace
