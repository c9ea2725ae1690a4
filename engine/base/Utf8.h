#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Small UTF-8 helpers for the text classes. Malformed bytes count as one character each, so
// walking a broken string always moves forward.
class Utf8 {
public:
    // Byte length of the character that starts at text[pos] (1 for a stray or truncated byte).
    static std::size_t charLength(std::string_view text, std::size_t pos);
    // Byte length of the last character (0 for the empty text).
    static std::size_t lastCharLength(std::string_view text);
    // Number of characters.
    static std::size_t charCount(std::string_view text);
    // Code points (U+FFFD for malformed bytes).
    static std::vector<char32_t> decode(std::string_view text);
    // True when the text is well-formed UTF-8: no stray or truncated bytes, no overlong forms,
    // no encoded surrogates (U+D800 to U+DFFF), nothing past U+10FFFF.
    static bool isValid(std::string_view text);
};

} // namespace engine
