#pragma once

#include "engine/media/Image.h"

#include <cstddef>
#include <cstdint>

namespace engine {

// The quick road for the PNG files the art build writes: 8 bits per channel, RGB or RGBA, not
// interlaced, with no chunks that change the colours (a palette, transparency, gamma or colour
// profiles). Such a file is inflated once into the pixel buffer and unfiltered and widened there
// in place. Anything else, and any damage (a bad checksum, a short or overlong stream), is left
// to the general decoder, so every file decodes as the general decoder would decode it.
// Thread-safe (the texture cache's worker decodes too).
class PngDecoder {
public:
    // Whether the bytes start like a PNG file.
    static bool isPng(const std::uint8_t* bytes, std::size_t length);
    // Premultiplied RGBA pixels, rows top-down, as Image::Pixels holds them; false when the
    // bytes are not of the kind described above (out is then left empty).
    static bool decode(const std::uint8_t* bytes, std::size_t length, Image::Pixels& out);
};

} // namespace engine
