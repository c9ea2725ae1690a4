#pragma once

namespace engine {

// A GL blend function (source and destination factors, GL enum values).
struct BlendFunc {
    unsigned src = 1;   // GL_ONE
    unsigned dst = 771; // GL_ONE_MINUS_SRC_ALPHA

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // For premultiplied colours (the engine's default): ONE, ONE_MINUS_SRC_ALPHA.
    static constexpr BlendFunc alphaPremultiplied() { return {1, 771}; }
    // For straight alpha: SRC_ALPHA, ONE_MINUS_SRC_ALPHA.
    static constexpr BlendFunc alphaNonPremultiplied() { return {770, 771}; }
    // Additive: SRC_ALPHA, ONE.
    static constexpr BlendFunc additive() { return {770, 1}; }
    // Opaque overwrite: ONE, ZERO.
    static constexpr BlendFunc disable() { return {1, 0}; }
};

} // namespace engine
