#include "engine/render/Texture2D.h"

#include "engine/media/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <mutex>

namespace engine {

namespace {
// Textures are made on the GL thread only; the registry still takes a lock so that a stray
// release elsewhere cannot corrupt it.
std::mutex g_registryMutex;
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
    if (m_name != 0) {
        Renderer::getInstance()->textureWillBeDeleted(this);
        const GLuint name = m_name;
        glDeleteTextures(1, &name);
    }
}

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
    m_premultiplied = premultiplied;
    if (!upload(rgba, pixelsWide, pixelsHigh)) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(rgba);
    m_keptPixels.assign(bytes, bytes + static_cast<std::size_t>(pixelsWide) * pixelsHigh * 4);
    setContentSizeFor(pixelsWide, pixelsHigh, contentSize);
    return true;
}

bool Texture2D::initWithPixels(std::vector<std::uint8_t>&& rgba, int pixelsWide, int pixelsHigh, const Size& contentSize,
                               bool premultiplied) {
    if (pixelsWide <= 0 || pixelsHigh <= 0 || rgba.size() != static_cast<std::size_t>(pixelsWide) * pixelsHigh * 4) {
        return false;
    }
    m_premultiplied = premultiplied;
    if (!upload(rgba.data(), pixelsWide, pixelsHigh)) return false;
    m_keptPixels = std::move(rgba);
    setContentSizeFor(pixelsWide, pixelsHigh, contentSize);
    return true;
}

void Texture2D::setContentSizeFor(int pixelsWide, int pixelsHigh, const Size& contentSize) {
    if (contentSize.width > 0 && contentSize.height > 0) {
        m_contentSize = contentSize;
    } else {
        const float f = contentScale();
        m_contentSize = Size(pixelsWide / f, pixelsHigh / f);
    }
}

bool Texture2D::upload(const void* rgba, int w, int h) {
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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows are stored top-down; texture coordinate v = 0 is the top row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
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
    applyFilter();
    Renderer::getInstance()->textureBindingChanged();
    return true;
}

void Texture2D::applyFilter() {
    if (m_name == 0) return;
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
    m_antiAlias = false;
    applyFilter();
}

bool Texture2D::reload() {
    m_name = 0; // belonged to the lost context
    if (!m_keptPixels.empty()) return upload(m_keptPixels.data(), m_pixelsWide, m_pixelsHigh);
    if (m_sourcePath.empty()) return false;
    Image::Pixels pixels;
    if (!Image::decodeFile(m_sourcePath, pixels)) return false;
    return upload(pixels.rgba.data(), pixels.width, pixels.height);
}

} // namespace engine
