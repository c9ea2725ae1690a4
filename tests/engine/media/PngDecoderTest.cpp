/*
 * Builds small PNG files byte by byte from a PngSpec and checks that PngDecoder and SDL_image
 * agree on them. Seeded samples go through encode, which filters the rows, compresses them with
 * libdeflate and wraps the result in chunks; the finished bytes then go to both decoders. One
 * parameterised suite expects PngDecoder to accept its files and match SDL_image's pixels. The
 * other expects it to decline them, while Image still gives SDL_image's result. A last test feeds
 * it plain text, no data and truncated files.
 */
#include "engine/data/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/PngDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Highest byte first, the order PNG uses for lengths, sizes and checksums: 301 is 0x12D and goes
// out as 00 00 01 2D.
void putBigEndian(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts only the data, while the checksum covers the four type bytes and the data, so
// the two are gathered in body first. With damaged set the lowest bit of the checksum is flipped,
// which leaves the length and the data intact and makes the checksum the only wrong thing in the
// chunk.
void putChunk(Bytes& out, const char* type, const Bytes& data, bool damaged = false) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    putBigEndian(out, static_cast<std::uint32_t>(libdeflate_crc32(0, body.data(), body.size())) ^ (damaged ? 1u : 0u));
}

// Picks whichever of left (a), above (b) and upper left (c) lies closest to a + b - c. With 10, 20
// and 12 the estimate is 18, the distances are 8, 2 and 6, and b = 20 wins. Ties must go to a,
// then b, then c, because a decoder breaks them the same way and would otherwise rebuild other
// bytes.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// What a PNG file is made of, and how it may be bent.
struct PngSpec {
    int width = 1;
    int height = 1;
    int colorType = 6; // 2 RGB, 6 RGBA, 0 gray, 3 palette
    int bitDepth = 8;
    int interlace = 0;
    // Eleven rows from base 0 use filters 0 to 4 twice and then 0 again. A base of 2 puts filter 2
    // on the first row, where there is no row above.
    int filterBase = 0;      // row y uses filter (filterBase + y) % 5
    // Must be at least 1, since encode divides by it.
    int idatChunks = 1;      // the stream split into this many IDAT chunks
    bool textBeforeData = false;
    bool backgroundChunk = false;
    const char* extraChunk = nullptr; // an extra chunk before the data (gAMA, tRNS, PLTE ...)
    bool damagedDataCrc = false;
    bool noEnd = false;
    // Only the filter byte changes; the row's data is still filtered as its number demands. -1
    // matches no row.
    int badFilterRow = -1;   // this row's filter byte becomes 5
    bool trailingStream = false; // more inflated bytes than the rows hold
};

int channelsOf(const PngSpec& s) {
    switch (s.colorType) {
    case 2: return 3;
    case 6: return 4;
    case 4: return 2;
    default: return 1;
    }
}

// Straight (not premultiplied) samples of width * height pixels, seeded.
Bytes samples(const PngSpec& s, long seed) {
    // Reseeds the process-wide generator, so the same spec and seed give the same bytes whichever
    // tests ran before.
    srand48(seed);
    const std::size_t bytesPerSample = static_cast<std::size_t>(s.bitDepth / 8 > 0 ? s.bitDepth / 8 : 1);
    // The size has to equal stride * height in encode, which reads the rows from this buffer
    // without checking its length. Three by two pixels of 16-bit RGBA need 3 * 2 * 4 * 2 = 48
    // bytes.
    Bytes out(static_cast<std::size_t>(s.width) * s.height * channelsOf(s) * bytesPerSample);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Alpha often fully opaque or fully clear, as in drawn art.
        const long r = lrand48() % 8;
        out[i] = static_cast<std::uint8_t>(r == 0 ? 0 : r == 1 ? 255 : lrand48() % 256);
        // Keeps every index at 0 or 1, the two entries of the PLTE chunk that encode writes for
        // colour type 3.
        if (s.colorType == 3) out[i] %= 2; // two palette entries
    }
    return out;
}

Bytes encode(const PngSpec& s, const Bytes& pixels) {
    // Filters look back by whole pixels in bytes, not by samples: 3 for 8-bit RGB, 8 for 16-bit
    // RGBA.
    const int bpp = channelsOf(s) * std::max(1, s.bitDepth / 8);
    const std::size_t stride = static_cast<std::size_t>(s.width) * bpp;
    Bytes filtered;
    // Stands in for the row above the first one, which PNG defines as all zeros, so row 0 needs no
    // branch of its own in the filters.
    const Bytes zero(stride, 0);
    for (int y = 0; y < s.height; ++y) {
        const std::uint8_t* cur = pixels.data() + y * stride;
        const std::uint8_t* prev = y == 0 ? zero.data() : pixels.data() + (y - 1) * stride;
        const int filter = (s.filterBase + y) % 5;
        filtered.push_back(static_cast<std::uint8_t>(y == s.badFilterRow ? 5 : filter));
        for (std::size_t i = 0; i < stride; ++i) {
            // The first pixel of a row has no left neighbour, so a and c count as 0 there. In an
            // image one pixel wide this holds for the whole row.
            const int a = i >= static_cast<std::size_t>(bpp) ? cur[i - bpp] : 0;
            const int b = prev[i];
            const int c = i >= static_cast<std::size_t>(bpp) ? prev[i - bpp] : 0;
            // Predictions come from the original bytes, not the filtered ones, since a decoder has
            // the restored bytes at hand when it undoes the filter. The sum for filter 3 is taken
            // in int and cannot wrap: 200 and 100 give 150.
            const int predictor = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? paeth(a, b, c) : 0;
            // The difference wraps modulo 256. A byte of 5 with prediction 250 is stored as 11,
            // and 11 + 250 = 261 wraps back to 5.
            filtered.push_back(static_cast<std::uint8_t>(cur[i] - predictor));
        }
    }
    // The stream stays valid zlib but inflates to more than height * (1 + stride) bytes: 132
    // instead of 125 for 6 by 5 RGBA.
    if (s.trailingStream) filtered.insert(filtered.end(), 7, 0);
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    Bytes stream(libdeflate_zlib_compress_bound(compressor, filtered.size()));
    // The buffer starts at libdeflate's upper bound so that the compressor cannot run out of room,
    // then shrinks to the length actually written.
    stream.resize(libdeflate_zlib_compress(compressor, filtered.data(), filtered.size(), stream.data(), stream.size()));
    libdeflate_free_compressor(compressor);

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(s.width));
    putBigEndian(header, static_cast<std::uint32_t>(s.height));
    // Depth, colour type, compression, filter method and interlace bring the header to the 13
    // bytes that IHDR must have.
    header.insert(header.end(), {static_cast<std::uint8_t>(s.bitDepth), static_cast<std::uint8_t>(s.colorType), 0, 0,
                                 static_cast<std::uint8_t>(s.interlace)});
    putChunk(png, "IHDR", header);
    if (s.colorType == 3) putChunk(png, "PLTE", {255, 0, 0, 0, 0, 255});
    if (s.extraChunk != nullptr) {
        const std::string type = s.extraChunk;
        if (type == "gAMA") putChunk(png, "gAMA", {0, 0, 0x61, 0xa8}); // 1/2.5
        if (type == "tRNS") putChunk(png, "tRNS", {0, 7, 0, 7, 0, 7});
        if (type == "PLTE") putChunk(png, "PLTE", {255, 0, 0, 0, 0, 255});
    }
    if (s.textBeforeData) {
        // The array keeps the zero byte that parts keyword from text; the - 1 drops only the
        // terminator at the end.
        const char text[] = "Comment\0made by the test";
        putChunk(png, "tEXt", Bytes(text, text + sizeof text - 1));
    }
    // The length depends on the colour kind: three 16-bit samples for RGB and RGBA, one for gray.
    if (s.backgroundChunk) putChunk(png, "bKGD", s.colorType == 2 || s.colorType == 6 ? Bytes{0, 255, 0, 255, 0, 255} : Bytes{0, 0});
    // Rounds up so that the parts cover the whole stream: 103 bytes in 5 chunks gives 21, 21, 21,
    // 21 and 19. Clamping both ends to the stream's size keeps the later parts in range, and they
    // may be short or empty.
    const std::size_t part = (stream.size() + s.idatChunks - 1) / s.idatChunks;
    for (int i = 0; i < s.idatChunks; ++i) {
        const std::size_t from = std::min(stream.size(), i * part);
        const std::size_t to = std::min(stream.size(), from + part);
        putChunk(png, "IDAT", Bytes(stream.begin() + from, stream.begin() + to), s.damagedDataCrc && i == 0);
    }
    if (!s.noEnd) putChunk(png, "IEND", {});
    return png;
}

// What SDL_image makes of the bytes, as the engine's images hold it: RGBA, premultiplied.
bool generalDecode(const Bytes& png, Image::Pixels& out) {
    out = Image::Pixels{};
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (surface == nullptr) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which may be larger than 4 * width.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const std::uint8_t* p = row + 4 * x;
            const unsigned a = p[3];
            // Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 =
            // 100. PngDecoder has to round alike, since the test compares bytes exactly.
            for (int c = 0; c < 3; ++c) out.rgba.push_back(static_cast<std::uint8_t>(a == 255 ? p[c] : (p[c] * a + 127) / 255));
            out.rgba.push_back(p[3]);
        }
    }
    SDL_FreeSurface(rgba);
    return true;
}

struct QuickCase {
    // Becomes part of the test name and of the file name written below, so it must be unique in
    // the suite and hold only letters, digits and underscores.
    const char* name;
    PngSpec spec;
};

class PngQuickRoad : public testing::TestWithParam<QuickCase> {};

} // namespace

// Files of the kinds the art build writes decode on the quick road to exactly SDL_image's pixels,
// through every filter, in one or several data chunks, with informational chunks about.
TEST_P(PngQuickRoad, DecodesAsTheGeneralDecoderDoes) {
    const PngSpec& spec = GetParam().spec;
    const Bytes png = encode(spec, samples(spec, 7));
    Image::Pixels quick, general;
    // The reference must decode first; without it there would be nothing to compare the quick
    // result with.
    ASSERT_TRUE(generalDecode(png, general));
    ASSERT_TRUE(PngDecoder::decode(png.data(), png.size(), quick));
    EXPECT_EQ(quick.width, spec.width);
    EXPECT_EQ(quick.height, spec.height);
    EXPECT_EQ(quick.rgba, general.rgba);

    // Image's two entries take the same road to the same pixels.
    const std::string path = FileUtils::getInstance()->getWritablePath() + "quick-" + GetParam().name + ".png";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // decodeFile opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    Image::Pixels fromFile, fromMemory;
    ASSERT_TRUE(Image::decodeFile(path, fromFile));
    ASSERT_TRUE(Image::decodeMemory(png.data(), png.size(), fromMemory));
    EXPECT_EQ(fromFile.rgba, general.rgba);
    EXPECT_EQ(fromMemory.rgba, general.rgba);
}

// Fields left out keep PngSpec's defaults, so an empty spec is one 8-bit RGBA pixel in a single
// data chunk.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PngQuickRoad,
    testing::Values(QuickCase{"OnePixelRgba", {}}, QuickCase{"OnePixelRgb", {.colorType = 2}},
                    QuickCase{"RgbEveryFilter", {.width = 7, .height = 11, .colorType = 2}},
                    QuickCase{"RgbaEveryFilter", {.width = 9, .height = 10, .filterBase = 2}},
                    QuickCase{"OneColumnRgb", {.width = 1, .height = 6, .colorType = 2, .filterBase = 3}},
                    QuickCase{"WidePaethRgba", {.width = 301, .height = 3, .filterBase = 4}},
                    QuickCase{"SeveralDataChunks", {.width = 40, .height = 30, .colorType = 2, .idatChunks = 5}},
                    QuickCase{"InformationalChunks",
                              {.width = 5, .height = 4, .textBeforeData = true, .backgroundChunk = true}}),
    [](const testing::TestParamInfo<QuickCase>& info) { return std::string(info.param.name); });

namespace {

struct DeclinedCase {
    const char* name;
    PngSpec spec;
};

class PngDeclined : public testing::TestWithParam<DeclinedCase> {};

} // namespace

// Everything else is declined by the quick road and left to SDL_image, so the image comes out
// (or fails) exactly as before: other colour kinds and depths, interlacing, chunks that change
// the colours, damage.
TEST_P(PngDeclined, IsLeftToTheGeneralDecoder) {
    const PngSpec& spec = GetParam().spec;
    const Bytes png = encode(spec, samples(spec, 11));
    Image::Pixels quick;
    EXPECT_FALSE(PngDecoder::decode(png.data(), png.size(), quick));
    // Declining must leave the output empty, with no half-decoded rows for the fallback to
    // inherit.
    EXPECT_TRUE(quick.rgba.empty());
    EXPECT_EQ(quick.width, 0);

    Image::Pixels general, viaImage;
    // Whether SDL_image accepts a given file is not fixed here; Image only has to succeed or fail
    // along with it.
    const bool generalOk = generalDecode(png, general);
    EXPECT_EQ(Image::decodeMemory(png.data(), png.size(), viaImage), generalOk);
    EXPECT_EQ(viaImage.rgba, general.rgba);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PngDeclined,
    testing::Values(DeclinedCase{"Gray", {.width = 4, .height = 3, .colorType = 0}},
                    DeclinedCase{"Palette", {.width = 4, .height = 3, .colorType = 3}},
                    DeclinedCase{"SixteenBits", {.width = 3, .height = 2, .colorType = 6, .bitDepth = 16}},
                    DeclinedCase{"Gamma", {.width = 4, .height = 3, .colorType = 2, .extraChunk = "gAMA"}},
                    DeclinedCase{"Transparency", {.width = 4, .height = 3, .colorType = 2, .extraChunk = "tRNS"}},
                    DeclinedCase{"SuggestedPalette", {.width = 4, .height = 3, .colorType = 2, .extraChunk = "PLTE"}},
                    DeclinedCase{"DamagedChecksum", {.width = 6, .height = 5, .damagedDataCrc = true}},
                    DeclinedCase{"NoEnd", {.width = 6, .height = 5, .noEnd = true}},
                    DeclinedCase{"UnknownFilter", {.width = 6, .height = 5, .badFilterRow = 2}},
                    DeclinedCase{"LongerStream", {.width = 6, .height = 5, .trailingStream = true}}),
    [](const testing::TestParamInfo<DeclinedCase>& info) { return std::string(info.param.name); });

TEST(PngDecoder, RefusesWhatIsNoPngAndCutFiles) {
    // Shared by all calls below, so the last one also shows that a decode succeeds into an object
    // used for failed attempts.
    Image::Pixels out;
    const std::uint8_t text[] = "not an image at all";
    EXPECT_FALSE(PngDecoder::isPng(text, sizeof text));
    EXPECT_FALSE(PngDecoder::decode(text, sizeof text, out));
    EXPECT_FALSE(PngDecoder::decode(nullptr, 0, out));

    PngSpec spec;
    spec.width = 8;
    spec.height = 8;
    const Bytes png = encode(spec, samples(spec, 3));
    EXPECT_TRUE(PngDecoder::isPng(png.data(), png.size()));
    // Cut anywhere (inside the header, a chunk, its checksum): declined, never read past the end.
    for (std::size_t length : {std::size_t{8}, std::size_t{20}, std::size_t{33}, png.size() / 2, png.size() - 13, png.size() - 1}) {
        EXPECT_FALSE(PngDecoder::decode(png.data(), length, out)) << length;
    }
    EXPECT_TRUE(PngDecoder::decode(png.data(), png.size(), out));
}
