#pragma once

#include "engine/base/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decoded pixels in memory: RGBA, 8 bits per channel, rows top-down. Images loaded from files
// (PNG, JPEG, anything SDL_image reads) are premultiplied by their alpha at load.
class Image : public Object {
public:
    // Pixels of a decoded file, as produced off the GL thread by the texture cache's worker.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba; // width * height * 4 bytes, premultiplied
    };

    static Image* create();

    // Reads and decodes the file at the path (no search-path look-up); false on failure.
    bool initWithImageFile(const std::string& fullPath);
    // Decodes encoded bytes (PNG, JPEG ...); false on failure.
    bool initWithImageData(const void* bytes, std::size_t length);
    // Takes raw RGBA pixels, rows top-down; premultiplied says whether they already are.
    bool initWithRawData(const std::uint8_t* rgba, int width, int height, bool premultiplied);
    bool initWithPixels(Pixels pixels);

    int getWidth() const { return m_pixels.width; }
    int getHeight() const { return m_pixels.height; }
    const std::uint8_t* getData() const { return m_pixels.rgba.data(); }
    std::size_t getDataLength() const { return m_pixels.rgba.size(); }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    // RGBA of one pixel, (0, 0) the top-left; zeros outside.
    std::uint32_t pixelAt(int x, int y) const;

    // Writes a PNG file (the bytes as they are); false on failure.
    bool saveToFile(const std::string& path) const;

    // Thread-safe decoding without engine objects (for background loads); false on failure.
    static bool decodeFile(const std::string& fullPath, Pixels& out);
    static bool decodeMemory(const void* bytes, std::size_t length, Pixels& out);

private:
    Pixels m_pixels;
    bool m_premultiplied = false;
};

} // namespace engine
