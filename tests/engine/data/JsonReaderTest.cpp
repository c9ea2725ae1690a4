#include "engine/data/JsonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

using engine::JsonReader;

namespace {

// Keeps the strings and names it is given as views, as the reader allows until parse() returns,
// and as copies; `nested`, when set, is parsed from within the first string's callback.
class Recorder final : public JsonReader::Handler {
public:
    std::vector<std::string_view> seen;
    std::vector<std::string> copies;
    std::string nested;
    bool nestedParsed = false;

    bool onNull() override { return true; }
    bool onBool(bool) override { return true; }
    bool onNumber(double) override { return true; }
    bool onString(std::string_view text) override {
        seen.push_back(text);
        copies.emplace_back(text);
        if (!nested.empty()) {
            Recorder inner;
            nestedParsed = JsonReader::parse(std::exchange(nested, {}), inner);
            nestedCopies = inner.copies;
        }
        return true;
    }
    bool onStartObject() override { return true; }
    bool onKey(std::string_view name) override {
        seen.push_back(name);
        copies.emplace_back(name);
        return true;
    }
    bool onEndObject(std::size_t) override { return true; }
    bool onStartArray() override { return true; }
    bool onEndArray(std::size_t) override { return true; }

    std::vector<std::string> nestedCopies;
};

} // namespace

// Unescaping can make a lone low surrogate, which is no UTF-8: wherever the escape stands in a
// text, in either case, the text is refused; a backslash that is itself escaped is plain text.
TEST(JsonReader, EscapedLoneSurrogatesAreFoundAnywhere) {
    for (std::size_t pad = 0; pad < 80; ++pad) {
        const std::string filler(pad, 'x');
        for (const char* escape : {"\\udc00", "\\uDFFF", "\\uDc80"}) {
            Recorder refused;
            EXPECT_FALSE(JsonReader::parse("[\"" + filler + escape + "\"]", refused)) << pad << " " << escape;
            Recorder asKey;
            EXPECT_FALSE(JsonReader::parse("{\"" + filler + escape + "\":1}", asKey)) << pad << " " << escape;
        }
        Recorder plain;
        ASSERT_TRUE(JsonReader::parse("[\"" + filler + "\\\\udc00\"]", plain)) << pad;
        ASSERT_EQ(plain.seen.size(), 1u);
        EXPECT_EQ(plain.seen[0], filler + "\\udc00");
        Recorder pair;
        ASSERT_TRUE(JsonReader::parse("[\"" + filler + "\\ud83d\\udc1e\"]", pair)) << pad;
        EXPECT_EQ(pair.seen[0], filler + "\xf0\x9f\x90\x9e");
    }
}

// Raw bytes that are no UTF-8 are refused wherever they stand in a text, at every position of a
// long one (the check reads plain ASCII many bytes at a time); every well-formed character is kept.
TEST(JsonReader, RawTextIsCheckedAsUtf8Anywhere) {
    const std::string tail(70, 'y');
    for (std::size_t pad = 0; pad < 150; ++pad) {
        const std::string filler(pad, 'x');
        for (const char* bad : {"\xff", "\xe2\x82", "\xed\xa0\x80", "\xc0\xaf", "\x80", "\xf4\x90\x80\x80"}) {
            Recorder refused;
            EXPECT_FALSE(JsonReader::parse("[\"" + filler + bad + tail + "\"]", refused)) << pad;
            Recorder refusedKey;
            EXPECT_FALSE(JsonReader::parse("{\"" + filler + bad + "\":\"" + tail + "\"}", refusedKey)) << pad;
        }
        for (const char* good : {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x90\x9e"}) {
            Recorder kept;
            ASSERT_TRUE(JsonReader::parse("[\"" + filler + good + tail + "\"]", kept)) << pad;
            EXPECT_EQ(kept.copies, std::vector<std::string>{filler + good + tail}) << pad;
        }
    }
}

// A handler may parse another text from within a callback; the outer parse's strings and names
// stay valid through it and to the end of the outer parse.
TEST(JsonReader, AParseWithinACallbackLeavesTheOuterTextAlone) {
    Recorder outer;
    outer.nested = R"({"inner key":["inner text that is long enough to need room"]})";
    ASSERT_TRUE(JsonReader::parse(R"({"first":"value one","second":["value two"]})", outer));
    EXPECT_TRUE(outer.nestedParsed);
    EXPECT_EQ(outer.nestedCopies,
              (std::vector<std::string>{"inner key", "inner text that is long enough to need room"}));
    const std::vector<std::string_view> expected = {"first", "value one", "second", "value two"};
    EXPECT_EQ(outer.seen, expected);

    // The next parse on this thread reads its own text, whatever came before.
    Recorder again;
    ASSERT_TRUE(JsonReader::parse(R"(["short"])", again));
    EXPECT_EQ(again.seen, std::vector<std::string_view>{"short"});
}
