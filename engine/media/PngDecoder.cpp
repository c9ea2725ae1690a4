#include "engine/media/PngDecoder.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger images go to the general decoder (no GL texture holds them anyway).
constexpr std::uint32_t kMaxSide = 16384;

std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

bool isType(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Chunks that say nothing about the pixels: the general decoder reads the image the same with or
// without them.
bool isInformational(const std::uint8_t* type) {
    for (const char* name : {"bKGD", "pHYs", "tIME", "tEXt", "zTXt", "iTXt"}) {
        if (isType(type, name)) return true;
    }
    return false;
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// Undoes one row's filter in place; prev is the row above, already unfiltered (zeros for the
// first row).
template <int Bpp>
void unfilterRow(int filter, std::uint8_t* cur, const std::uint8_t* prev, std::size_t stride) {
    switch (filter) {
    case 1: // Sub
        for (std::size_t i = Bpp; i < stride; ++i) cur[i] = static_cast<std::uint8_t>(cur[i] + cur[i - Bpp]);
        break;
    case 2: // Up
        for (std::size_t i = 0; i < stride; ++i) cur[i] = static_cast<std::uint8_t>(cur[i] + prev[i]);
        break;
    case 3: // Average
        for (std::size_t i = 0; i < Bpp; ++i) cur[i] = static_cast<std::uint8_t>(cur[i] + (prev[i] >> 1));
        for (std::size_t i = Bpp; i < stride; ++i) {
            cur[i] = static_cast<std::uint8_t>(cur[i] + ((unsigned{cur[i - Bpp]} + prev[i]) >> 1));
        }
        break;
    case 4: { // Paeth, a pixel at a time: its channels are independent of each other
        int left[Bpp] = {};
        int upLeft[Bpp] = {};
        for (std::size_t i = 0; i < stride; i += Bpp) {
            for (int k = 0; k < Bpp; ++k) {
                const int a = left[k], b = prev[i + k], c = upLeft[k];
                const int p = b - c, q = a - c;
                const int pa = std::abs(p), pb = std::abs(q), pc = std::abs(p + q);
                const int predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                const int value = (cur[i + k] + predictor) & 0xff;
                cur[i + k] = static_cast<std::uint8_t>(value);
                left[k] = value;
                upLeft[k] = b;
            }
        }
        break;
    }
    default: break; // None
    }
}

template <int Bpp>
bool unfilter(std::uint8_t* rows, std::size_t stride, std::uint32_t height) {
    const std::vector<std::uint8_t> zeros(stride, 0);
    const std::uint8_t* prev = zeros.data();
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* line = rows + static_cast<std::size_t>(y) * (stride + 1);
        if (line[0] > 4) return false;
        unfilterRow<Bpp>(line[0], line + 1, prev, stride);
        prev = line + 1;
    }
    return true;
}

} // namespace

bool PngDecoder::isPng(const std::uint8_t* bytes, std::size_t length) {
    return bytes != nullptr && length >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

bool PngDecoder::decode(const std::uint8_t* bytes, std::size_t length, Image::Pixels& out) {
    out = Image::Pixels{};
    if (!isPng(bytes, length)) return false;
    std::uint32_t width = 0, height = 0;
    int channels = 0;
    std::vector<std::uint8_t> stream; // the IDAT chunks' data, joined
    bool sawHeader = false, sawEnd = false, dataEnded = false;
    std::size_t pos = sizeof kSignature;
    while (!sawEnd) {
        if (length - pos < 12) return false;
        const std::uint32_t size = bigEndian(bytes + pos);
        if (size > length - pos - 12) return false;
        const std::uint8_t* type = bytes + pos + 4;
        const std::uint8_t* data = type + 4;
        if (libdeflate_crc32(0, type, size + 4) != bigEndian(data + size)) return false;
        pos += 12 + std::size_t{size};
        if (!sawHeader) {
            // IHDR: width, height, bit depth 8, colour type 2 (RGB) or 6 (RGBA), compression,
            // filter method and interlacing all 0.
            if (!isType(type, "IHDR") || size != 13) return false;
            width = bigEndian(data);
            height = bigEndian(data + 4);
            if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0) {
                return false;
            }
            channels = data[9] == 6 ? 4 : 3;
            sawHeader = true;
        } else if (isType(type, "IDAT")) {
            if (dataEnded) return false; // the image data must be one run of chunks
            stream.insert(stream.end(), data, data + size);
        } else if (isType(type, "IEND")) {
            sawEnd = true;
        } else if (isInformational(type)) {
            if (!stream.empty()) dataEnded = true;
        } else {
            return false;
        }
    }
    if (stream.empty()) return false;

    // The filtered rows (a filter byte, then the row) are inflated into the pixel buffer itself:
    // for RGB they take less room than the RGBA rows made of them, for RGBA one byte more a row.
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    const std::size_t filtered = (stride + 1) * height;
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * height * 4;
    std::vector<std::uint8_t> buffer(std::max(filtered, pixelBytes));
    const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(libdeflate_alloc_decompressor());
    if (!inflater) return false;
    // Exactly the filtered rows: a stream that is short, longer or damaged goes to the general decoder.
    if (libdeflate_zlib_decompress(inflater.get(), stream.data(), stream.size(), buffer.data(), filtered, nullptr) !=
        LIBDEFLATE_SUCCESS) {
        return false;
    }
    std::uint8_t* base = buffer.data();
    if (channels == 3) {
        if (!unfilter<3>(base, stride, height)) return false;
        // Widened from the last row and pixel backwards: each RGBA pixel lands at or after the
        // RGB bytes still to be read.
        for (std::uint32_t y = height; y-- > 0;) {
            const std::uint8_t* src = base + static_cast<std::size_t>(y) * (stride + 1) + 1;
            std::uint8_t* dst = base + static_cast<std::size_t>(y) * width * 4;
            for (std::uint32_t x = width; x-- > 0;) {
                const std::uint8_t r = src[3 * x], g = src[3 * x + 1], b = src[3 * x + 2];
                dst[4 * x] = r;
                dst[4 * x + 1] = g;
                dst[4 * x + 2] = b;
                dst[4 * x + 3] = 255;
            }
        }
    } else {
        if (!unfilter<4>(base, stride, height)) return false;
        // Moved down over the filter bytes a row at a time, and premultiplied as the general
        // decoder's pixels are.
        for (std::uint32_t y = 0; y < height; ++y) {
            std::uint8_t* dst = base + static_cast<std::size_t>(y) * stride;
            std::memmove(dst, base + static_cast<std::size_t>(y) * (stride + 1) + 1, stride);
            for (std::size_t i = 0; i < stride; i += 4) {
                const unsigned a = dst[i + 3];
                if (a == 255) continue;
                for (int c = 0; c < 3; ++c) dst[i + c] = static_cast<std::uint8_t>((dst[i + c] * a + 127) / 255);
            }
        }
    }
    buffer.resize(pixelBytes);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba = std::move(buffer);
    return true;
}

} // namespace engine
