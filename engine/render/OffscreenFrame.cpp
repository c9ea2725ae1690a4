/*
 * Draws into a texture of its own instead of the window and returns the pixels as RGBA rows, top
 * row first. The constructor builds the texture and framebuffer, and draw can then be called
 * repeatedly. Both put back the framebuffer binding they found, and draw also restores the
 * renderer's clear colour, so ordinary rendering can continue. All of it needs a current GL
 * context, the destructor included.
 */
#include "engine/render/OffscreenFrame.h"

#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace engine {

OffscreenFrame::OffscreenFrame(int width, int height) : m_width(width), m_height(height) {
    if (width <= 0 || height <= 0) return;
    GLint previousFramebuffer = 0, previousTexture = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // GL's default minifying filter expects mipmaps, which this texture does not have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Null data allocates the storage without filling it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    if (!complete) {
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteTextures(1, &m_texture);
        // Zeroed so that the destructor does not delete the names a second time.
        m_framebuffer = m_texture = 0;
    }
}

OffscreenFrame::~OffscreenFrame() {
    if (m_framebuffer != 0) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_texture != 0) glDeleteTextures(1, &m_texture);
}

std::vector<std::uint8_t> OffscreenFrame::draw(const std::function<void()>& drawing, const Color4F* clear) {
    std::vector<std::uint8_t> out;
    if (!isReady()) return out;
    Renderer* renderer = Renderer::getInstance();
    // Sends pending drawing to the framebuffer it was meant for, before the binding changes.
    renderer->flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    const Color4F saved = renderer->getClearColor();
    if (clear != nullptr) renderer->setClearColor(*clear);
    renderer->beginFrame();
    if (drawing) drawing();
    renderer->endFrame();
    renderer->setClearColor(saved);

    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(m_width) * m_height * 4);
    // A row of 4-byte pixels is a multiple of 4 at any width, so GL adds no padding and the buffer
    // size is exact. The read must come before the old framebuffer is bound again.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    out.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    // GL returns the bottom row first. With height 3, output row 0 comes from row 2.
    for (int y = 0; y < m_height; ++y) {
        std::memcpy(out.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(m_height - 1 - y) * row, row);
    }
    return out;
}

} // namespace engine
