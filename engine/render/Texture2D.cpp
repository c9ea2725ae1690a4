/*
 * Manages the life of a GL texture, which either owns a GL name (m_name) or is a region of a
 * shared atlas page (m_page with its offset). The init methods give back an old region first, then
 * go through upload, the one place that creates a GL name, or take a slot in a page. Pixels are
 * kept in memory or left to the source file, and reload uses whichever is there after a context
 * loss. Since GL is called directly here, the renderer is told before a texture it may still draw
 * from goes away and after the binding has changed.
 */
#include "engine/render/Texture2D.h"

#include "engine/media/Image.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace engine {

namespace {
// Textures are made on the GL thread only; the registry still takes a lock so that a stray
// release elsewhere cannot corrupt it.
std::mutex g_registryMutex;
// Callers hold g_registryMutex while they use the returned list.
std::vector<Texture2D*>& registry() {
    static std::vector<Texture2D*> textures;
    return textures;
}

float contentScale() {
    const float f = Director::getInstance()->getContentScaleFactor();
    return f > 0 ? f : 1.0f;
}
} // namespace

Texture2D::Texture2D() {
    std::lock_guard<std::mutex> lock(g_registryMutex);
    registry().push_back(this);
}

Texture2D::~Texture2D() {
    {
        std::lock_guard<std::mutex> lock(g_registryMutex);
        auto& r = registry();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
    // A region has m_name 0, so it gives back its slot here and skips the deletion below, leaving
    // the page's GL texture alone.
    giveBackRegion();
    if (m_name != 0) {
        Renderer::getInstance()->textureWillBeDeleted(this);
        const GLuint name = m_name;
        glDeleteTextures(1, &name);
    }
}

// Returns a copy, so the lock is not held while the caller walks it. The pointers are not
// retained.
std::vector<Texture2D*> Texture2D::allTextures() {
    std::lock_guard<std::mutex> lock(g_registryMutex);
    return registry();
}

bool Texture2D::initWithImage(Image* image) {
    if (image == nullptr || image->getWidth() <= 0) return false;
    return initWithData(image->getData(), image->getWidth(), image->getHeight(), Size(),
                        image->hasPremultipliedAlpha());
}

bool Texture2D::initWithData(const void* rgba, int pixelsWide, int pixelsHigh, const Size& contentSize,
                             bool premultiplied) {
    if (rgba == nullptr) return false;
    // Must run before upload changes m_pixelsWide and m_pixelsHigh, because the slot is freed by
    // the old size.
    giveBackRegion();
    m_premultiplied = premultiplied;
    if (!upload(rgba, pixelsWide, pixelsHigh)) return false;
    // Follows upload, which sets the pixel sizes that the copy is measured by.
    keepPixels(rgba);
    setContentSizeFor(pixelsWide, pixelsHigh, contentSize);
    return true;
}

bool Texture2D::initWithDataUnkept(const void* rgba, int pixelsWide, int pixelsHigh) {
    if (rgba == nullptr) return false;
    giveBackRegion();
    m_premultiplied = true;
    if (!upload(rgba, pixelsWide, pixelsHigh)) return false;
    // Bytes kept from earlier content would otherwise be preferred by reload and bring back the
    // old image.
    dropKeptPixels();
    setContentSizeFor(pixelsWide, pixelsHigh, Size());
    return true;
}

void Texture2D::setContentSizeFor(int pixelsWide, int pixelsHigh, const Size& contentSize) {
    if (contentSize.width > 0 && contentSize.height > 0) {
        m_contentSize = contentSize;
    } else {
        // With a scale factor of 2, an image 256 pixels wide becomes 128 points.
        const float f = contentScale();
        m_contentSize = Size(pixelsWide / f, pixelsHigh / f);
    }
}

bool Texture2D::keepPixels(const void* rgba) {
    // Widened before multiplying, so that large sizes do not overflow int. The source must not be
    // the buffer kept now: reset frees that one before the copy.
    const std::size_t size = static_cast<std::size_t>(m_pixelsWide) * m_pixelsHigh * 4;
    m_keptPixels.reset(static_cast<std::uint8_t*>(std::calloc(size, 1)));
    if (!m_keptPixels) return false;
    if (rgba != nullptr) std::memcpy(m_keptPixels.get(), rgba, size);
    return true;
}

bool Texture2D::initBlank(int pixelsWide, int pixelsHigh) {
    giveBackRegion();
    m_premultiplied = true;
    // No pixels handed to GL: a new texture starts out transparent black.
    if (!upload(nullptr, pixelsWide, pixelsHigh)) return false;
    if (!keepPixels(nullptr)) return false;
    const float f = contentScale();
    m_contentSize = Size(pixelsWide / f, pixelsHigh / f);
    return true;
}

bool Texture2D::initWithDataPacked(const void* rgba, int pixelsWide, int pixelsHigh) {
    if (rgba == nullptr) return false;
    giveBackRegion();
    AtlasPages::Slot slot;
    // Packing needs linear filtering, a small enough image and a page with room; otherwise the
    // image gets a texture of its own.
    if (!m_antiAlias || pixelsWide > AtlasPages::kMaxPackedSide || pixelsHigh > AtlasPages::kMaxPackedSide ||
        !AtlasPages::getInstance()->place(rgba, pixelsWide, pixelsHigh, slot)) {
        return initWithDataUnkept(rgba, pixelsWide, pixelsHigh);
    }
    if (m_name != 0) { // made before as a texture of its own
        Renderer::getInstance()->textureWillBeDeleted(this);
        const GLuint old = m_name;
        glDeleteTextures(1, &old);
        // A region keeps m_name at 0; the destructor and applyFilter rely on this to leave the
        // page's texture alone.
        m_name = 0;
    }
    dropKeptPixels();
    m_page = slot.page;
    m_regionX = slot.x;
    m_regionY = slot.y;
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_premultiplied = true;
    const float f = contentScale();
    m_contentSize = Size(pixelsWide / f, pixelsHigh / f);
    return true;
}

void Texture2D::giveBackRegion() {
    if (!m_page) return;
    // Pending geometry may sample the region: it goes out before the room is reused.
    Renderer::getInstance()->textureWillBeDeleted(m_page);
    // The slot is described by the region fields and pixel sizes, so they must still be unchanged
    // here; the page reference is dropped afterwards.
    AtlasPages::getInstance()->freeSlot(AtlasPages::Slot{m_page.get(), m_regionX, m_regionY, m_pixelsWide, m_pixelsHigh});
    m_page.reset();
    m_regionX = m_regionY = 0;
}

bool Texture2D::leavePage() {
    if (!m_page) return true;
    std::vector<std::uint8_t> pixels;
    const std::uint8_t* page = m_page->m_keptPixels.get();
    if (page != nullptr) {
        const std::size_t row = static_cast<std::size_t>(m_pixelsWide) * 4;
        pixels.resize(row * m_pixelsHigh);
        // Copies row by row, since the region's rows lie a full page width apart. In a page 1024
        // pixels wide, row 1 of a region at (10, 20) starts at byte (21 * 1024 + 10) * 4 = 86056.
        for (int r = 0; r < m_pixelsHigh; ++r) {
            const std::uint8_t* from = page + (static_cast<std::size_t>(m_regionY + r) * m_page->m_pixelsWide + m_regionX) * 4;
            std::copy(from, from + row, pixels.data() + r * row);
        }
    } else {
        Image::Pixels decoded;
        if (m_sourcePath.empty() || !Image::decodeFile(m_sourcePath, decoded)) return false;
        pixels = std::move(decoded.rgba);
    }
    // Uploading comes before giving back the slot, so a failure leaves the texture as a working
    // region.
    if (!upload(pixels.data(), m_pixelsWide, m_pixelsHigh)) return false;
    giveBackRegion();
    if (m_sourcePath.empty()) keepPixels(pixels.data());
    return true;
}

bool Texture2D::upload(const void* rgba, int w, int h) {
    // The checks up to the new name come before any member changes, so a failure keeps the
    // previous texture usable.
    if (w <= 0 || h <= 0) return false;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize > 0 && (w > maxSize || h > maxSize)) return false;
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) return false;
    Renderer::getInstance()->flush();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    // RGBA rows are multiples of 4 bytes (3 pixels make 12), so this alignment adds no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows are stored top-down; texture coordinate v = 0 is the top row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // OpenGL ES 2.0 requires clamping for textures whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (m_name != 0) {
        Renderer::getInstance()->textureWillBeDeleted(this);
        const GLuint old = m_name;
        glDeleteTextures(1, &old);
    }
    m_name = name;
    m_pixelsWide = w;
    m_pixelsHigh = h;
    // Needs m_name set. It also replaces GL's default minifying filter, which expects mipmaps and
    // would leave this texture incomplete.
    applyFilter();
    Renderer::getInstance()->textureBindingChanged();
    return true;
}

bool Texture2D::updateRegion(int x, int y, int w, int h, const void* rgba) {
    if (rgba == nullptr || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > m_pixelsWide || y + h > m_pixelsHigh) {
        return false;
    }
    // A region's border would no longer repeat its edges: it takes a texture of its own.
    if (m_page && !leavePage()) return false;
    if (m_name == 0) return false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    Renderer::getInstance()->textureBindingChanged();
    if (m_keptPixels) {
        const auto* src = static_cast<const std::uint8_t*>(rgba);
        const std::size_t row = static_cast<std::size_t>(w) * 4;
        // Keeps the copy in step with GL. In a texture 256 pixels wide, an update at (8, 4) starts
        // at byte (4 * 256 + 8) * 4 = 4128.
        for (int r = 0; r < h; ++r) {
            std::copy(src + r * row, src + (r + 1) * row,
                      m_keptPixels.get() + (static_cast<std::size_t>(y + r) * m_pixelsWide + x) * 4);
        }
    }
    return true;
}

void Texture2D::applyFilter() {
    // Without a GL name of its own the texture just keeps the m_antiAlias flag, which the next
    // upload applies.
    if (m_name == 0) return;
    // Filtering is read when GL draws, so quads already queued go out with the old setting first.
    Renderer::getInstance()->flush();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_name);
    const GLint filter = m_antiAlias ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    Renderer::getInstance()->textureBindingChanged();
}

void Texture2D::setAntiAliasTexParameters() {
    m_antiAlias = true;
    applyFilter();
}

void Texture2D::setAliasTexParameters() {
    // The flag changes only once the page is left, so a region always has m_antiAlias true.
    if (m_page && !leavePage()) return; // stays in its page, linear
    m_antiAlias = false;
    applyFilter();
}

bool Texture2D::reload() {
    if (m_page) return true; // the page is restored with the others
    // Cleared before upload, which would otherwise delete a name that the new context may have
    // given to another texture.
    m_name = 0; // belonged to the lost context
    // Kept bytes come before the source file because they include changes made by updateRegion.
    if (m_keptPixels) return upload(m_keptPixels.get(), m_pixelsWide, m_pixelsHigh);
    if (m_sourcePath.empty()) return false;
    Image::Pixels pixels;
    if (!Image::decodeFile(m_sourcePath, pixels)) return false;
    return upload(pixels.rgba.data(), pixels.width, pixels.height);
}

} // namespace engine
