#include "engine/media/Image.h"

#include "engine/media/PngDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// SDL_image is opened on its first use, whichever thread that is on: the package's PNG files
// never need it, and loading it with the codec libraries it links (TIFF, WebP, JPEG ...) would
// lengthen the loading of the game library. Null entries when it cannot be opened.
struct ImageLibrary {
    decltype(&IMG_Load) load = nullptr;
    decltype(&IMG_Load_RW) loadRW = nullptr;
    decltype(&IMG_SavePNG) savePNG = nullptr;
};

const ImageLibrary& imageLibrary() {
    static const ImageLibrary library = [] {
        ImageLibrary entries;
        void* handle = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) return entries;
        const auto init = reinterpret_cast<decltype(&IMG_Init)>(dlsym(handle, "IMG_Init"));
        entries.load = reinterpret_cast<decltype(&IMG_Load)>(dlsym(handle, "IMG_Load"));
        entries.loadRW = reinterpret_cast<decltype(&IMG_Load_RW)>(dlsym(handle, "IMG_Load_RW"));
        entries.savePNG = reinterpret_cast<decltype(&IMG_SavePNG)>(dlsym(handle, "IMG_SavePNG"));
        // It may load its codecs on first use; that is done once, here.
        if (init != nullptr) init(IMG_INIT_PNG | IMG_INIT_JPG);
        return entries;
    }();
    return library;
}

// Converts any SDL surface to premultiplied RGBA bytes; frees the surface.
bool surfaceToPixels(SDL_Surface* surface, Image::Pixels& out) {
    if (surface == nullptr) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::uint8_t* row = out.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4;
        std::memcpy(row, src + static_cast<std::size_t>(y) * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
        for (int x = 0; x < rgba->w; ++x) {
            std::uint8_t* p = row + x * 4;
            const unsigned a = p[3];
            if (a == 255) continue;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((p[c] * a + 127) / 255);
        }
    }
    SDL_FreeSurface(rgba);
    return out.width > 0 && out.height > 0;
}

// The whole file; false when it cannot be read.
bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

} // namespace

Image* Image::create() {
    auto* image = new Image();
    image->autorelease();
    return image;
}

bool Image::decodeFile(const std::string& fullPath, Pixels& out) {
    if (fullPath.empty()) return false;
    // The package's own PNG files take the quick road; everything else (and anything it does
    // not read) goes through SDL_image, which finds the format by the content and the name.
    std::vector<std::uint8_t> bytes;
    if (readFile(fullPath, bytes) && PngDecoder::decode(bytes.data(), bytes.size(), out)) return true;
    const ImageLibrary& library = imageLibrary();
    return library.load != nullptr && surfaceToPixels(library.load(fullPath.c_str()), out);
}

bool Image::decodeMemory(const void* bytes, std::size_t length, Pixels& out) {
    if (bytes == nullptr || length == 0 || length > INT32_MAX) return false;
    if (PngDecoder::decode(static_cast<const std::uint8_t*>(bytes), length, out)) return true;
    const ImageLibrary& library = imageLibrary();
    if (library.loadRW == nullptr) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(length));
    if (rw == nullptr) return false;
    return surfaceToPixels(library.loadRW(rw, 1), out);
}

bool Image::initWithImageFile(const std::string& fullPath) {
    Pixels pixels;
    if (!decodeFile(fullPath, pixels)) return false;
    return initWithPixels(std::move(pixels));
}

bool Image::initWithImageData(const void* bytes, std::size_t length) {
    Pixels pixels;
    if (!decodeMemory(bytes, length, pixels)) return false;
    return initWithPixels(std::move(pixels));
}

bool Image::initWithPixels(Pixels pixels) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
        return false;
    }
    m_pixels = std::move(pixels);
    m_premultiplied = true;
    return true;
}

bool Image::initWithRawData(const std::uint8_t* rgba, int width, int height, bool premultiplied) {
    if (rgba == nullptr || width <= 0 || height <= 0) return false;
    m_pixels.width = width;
    m_pixels.height = height;
    m_pixels.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    m_premultiplied = premultiplied;
    return true;
}

std::uint32_t Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_pixels.width || y >= m_pixels.height) return 0;
    const std::uint8_t* p = m_pixels.rgba.data() + (static_cast<std::size_t>(y) * m_pixels.width + x) * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool Image::saveToFile(const std::string& path) const {
    if (m_pixels.rgba.empty() || path.empty()) return false;
    const ImageLibrary& library = imageLibrary();
    if (library.savePNG == nullptr) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(m_pixels.rgba.data()), m_pixels.width, m_pixels.height, 32,
        m_pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    const bool ok = library.savePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
