#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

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
