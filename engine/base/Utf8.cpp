/*
 * Walks UTF-8 text by character and checks it. charLength is the common step: counting, decoding
 * and the search for the last character rely on it, and it treats a malformed byte as a character
 * of length 1, so they get through any input. It looks only at the lead byte and the continuation
 * pattern. isValid has a scan of its own that also checks the range of the second byte and stops
 * at the first error.
 */
#include "engine/base/Utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes that cannot start a character (continuation bytes, 0xC0, 0xC1 and those above 0xF4) give
// 1, so callers step over them singly.
std::size_t expectedLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

} // namespace

// Returns 0 only at or past the end; inside the text the result is at least 1, which keeps the
// loops below moving. A character cut off by the end also counts as 1.
std::size_t Utf8::charLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const std::size_t n = expectedLength(static_cast<unsigned char>(text[pos]));
    if (pos + n > text.size()) return 1;
    for (std::size_t i = 1; i < n; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[pos + i]))) return 1;
    }
    return n;
}

std::size_t Utf8::lastCharLength(std::string_view text) {
    if (text.empty()) return 0;
    // Step back over at most three continuation bytes to the lead byte, then check that the
    // lead byte really spans to the end.
    std::size_t start = text.size() - 1;
    for (int i = 0; i < 3 && start > 0 && isContinuation(static_cast<unsigned char>(text[start])); ++i) --start;
    const std::size_t n = charLength(text, start);
    // For C3 A9 A9 the search stops at C3, whose length 2 does not reach the end at 3, so the last
    // A9 stands alone as 1.
    return start + n == text.size() ? n : 1;
}

std::size_t Utf8::charCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += charLength(text, pos)) ++count;
    return count;
}

std::vector<char32_t> Utf8::decode(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t n = charLength(text, pos);
        const auto lead = static_cast<unsigned char>(text[pos]);
        // Stays the replacement character for a lone byte that is not ASCII.
        char32_t cp = 0xFFFD;
        if (n == 1) {
            if (lead < 0x80) cp = lead;
        } else {
            // The mask keeps the payload bits of the lead byte. For E2 82 AC, n is 3 and the mask
            // 0x0F: 0x2, then 0x82, then 0x20AC.
            cp = lead & (0x7F >> n);
            for (std::size_t i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
        }
        out.push_back(cp);
        pos += n;
    }
    return out;
}

bool Utf8::isValid(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    for (std::size_t i = 0; i < size;) {
        // Plain ASCII, the common case, 32 or 8 bytes at a time.
        if (size - i >= 32) {
            std::uint64_t a, b, c, d;
            std::memcpy(&a, p + i, 8);
            std::memcpy(&b, p + i + 8, 8);
            std::memcpy(&c, p + i + 16, 8);
            std::memcpy(&d, p + i + 24, 8);
            if (((a | b | c | d) & kHighBits) == 0) {
                i += 32;
                continue;
            }
        }
        if (size - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, sizeof word);
            // One marker bit per non-ASCII byte. On a little-endian machine, if the third byte is
            // the first such one, the lowest set bit is 23, and 23 / 8 skips 2 bytes.
            const std::uint64_t high = word & kHighBits;
            if (high == 0) {
                i += 8;
                continue;
            }
            // Straight to the first byte that is not ASCII.
            i += static_cast<std::size_t>(std::endian::native == std::endian::little ? std::countr_zero(high)
                                                                                     : std::countl_zero(high)) / 8;
        }
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The ranges of the second byte that rule out overlong forms, surrogates and values past
        // U+10FFFF; every later byte is a plain continuation byte.
        std::size_t n = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            n = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            n = 3;
            // E0 9F BF would decode to 0x7FF, which fits in two bytes, so the second byte must
            // start at 0xA0.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            n = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The length test comes first, so that p[i + 1] and the bytes after it are inside the
        // text.
        if (size - i < n || p[i + 1] < low || p[i + 1] > high) return false;
        for (std::size_t k = 2; k < n; ++k) {
            if (!isContinuation(p[i + k])) return false;
        }
        i += n;
    }
    return true;
}

} // namespace engine
