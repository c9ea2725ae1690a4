#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(Utf8, CharacterLengthsOfWellFormedAndBrokenText) {
    struct Case {
        const char* text;
        std::size_t last;
        std::size_t count;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"a", 1, 1},
        {"a\xC3\xA9", 2, 2},              // é
        {"\xE2\x82\xAC", 3, 1},           // €
        {"\xF0\x9F\x90\x9E", 4, 1},       // 🐞
        {"\xD0\x9F\xD1\x80", 2, 2},       // Пр
        {"a\x80", 1, 2},                  // stray continuation byte
        {"a\xE2\x82", 1, 3},              // truncated three-byte character
        {"\xF0\x9F\x90\x9E\x80", 1, 2},   // a continuation byte too many
        {"\xC0\xAF", 1, 2},               // overlong form
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::lastCharLength(c.text), c.last) << c.text;
        EXPECT_EQ(Utf8::charCount(c.text), c.count) << c.text;
    }
}

TEST(Utf8, DecodesCodePointsAndReplacesBrokenBytes) {
    EXPECT_EQ(Utf8::decode("A\xC3\xA4\xD0\x96\xF0\x9F\x90\x9E"), (std::vector<char32_t>{U'A', 0xE4, 0x416, 0x1F41E}));
    EXPECT_EQ(Utf8::decode("\xFF" "b"), (std::vector<char32_t>{0xFFFD, U'b'}));
}

TEST(Utf8, ValidityIsStrict) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {std::string("a\0b", 3), true},
        {"\xC2\x80", true},             // U+0080, the first two-byte character
        {"\xDF\xBF", true},
        {"\xE0\xA0\x80", true},         // U+0800
        {"\xED\x9F\xBF", true},         // U+D7FF, just below the surrogates
        {"\xEE\x80\x80", true},         // U+E000, just above them
        {"\xEF\xBF\xBD", true},         // U+FFFD
        {"\xF0\x90\x80\x80", true},     // U+10000
        {"\xF4\x8F\xBF\xBF", true},     // U+10FFFF, the last code point
        {"\x80", false},                // stray continuation byte
        {"\xFF", false},
        {"\xFE", false},
        {"\xC0\xAF", false},            // overlong "/"
        {"\xC1\xBF", false},
        {"\xE0\x9F\xBF", false},        // overlong three-byte form
        {"\xF0\x8F\xBF\xBF", false},    // overlong four-byte form
        {"\xED\xA0\x80", false},        // U+D800, a high surrogate
        {"\xED\xB0\x80", false},        // U+DC00, a low surrogate
        {"\xED\xBF\xBF", false},
        {"\xF4\x90\x80\x80", false},    // U+110000
        {"\xF5\x80\x80\x80", false},
        {"\xE2\x82", false},            // truncated
        {"a\xE2\x82" "b", false},
        {"\xF0\x9F\x90", false},
        {"\xE2\x28\xA1", false},        // second byte no continuation
        {"\xF0\x9F\x90\x41", false},    // last byte no continuation
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::isValid(c.text), c.valid) << testing::PrintToString(c.text);
}
