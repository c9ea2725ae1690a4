/*
 * Holds an RGB colour in three bytes, white by default, with exact comparison and constants usable
 * at compile time.
 */
#pragma once

#include <cstdint>

namespace engine {

// An RGB colour in bytes.
struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

} // namespace engine
