/*
 * Draws each frame at its full size and shows it in a window that may be smaller. init() decides
 * once whether scaling is needed; if so it makes a framebuffer backed by a texture and a small
 * program to copy it, shrinks the window and leaves the framebuffer bound. Drawing then goes
 * there, swapBuffers() only raises a flag, and present() copies the texture into the window, swaps
 * and binds the target again. A zero m_framebuffer means no scaling: drawing goes straight to the
 * window.
 */
#include "engine/platform/GLViewHost.h"

#include "engine/render/ShaderProgram.h"
#include "engine/scene/Touch.h" // GLView keeps touches

#include <SDL2/SDL.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Room left for the window manager's decorations and panels.
constexpr float kDisplayMargin = 0.92f;

// The corners arrive in clip space, so texture coordinates are derived from them: -1 becomes 0 and
// 1 becomes 1, and corner (-1, 1) samples (0, 1).
const char* const kBlitVertexShader = R"(
attribute vec2 a_position;
varying vec2 v_uv;
void main() {
    v_uv = a_position * 0.5 + 0.5;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

const char* const kBlitFragmentShader = R"(
precision mediump float;
uniform sampler2D u_frame;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_frame, v_uv);
}
)";

} // namespace

GLViewHost* GLViewHost::create(const std::string& title, int width, int height, bool headless, bool fitToDisplay) {
    auto* view = new GLViewHost();
    // Until init() succeeds the view is not in the autorelease pool, so a failed one is deleted
    // directly.
    if (!view->init(title, width, height, headless, fitToDisplay)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// Fails only when the base set-up fails. Every later exit returns true, because a window that
// could not be scaled still works at the frame size.
bool GLViewHost::init(const std::string& title, int width, int height, bool headless, bool fitToDisplay) {
    if (!GLViewSDL::init(title, width, height, headless)) return false;
    if (isHeadless() || !fitToDisplay) return true;
    SDL_Rect usable{};
    // SDL answers a negative index on error; display 0 is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(getWindow()));
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return true;
    // A window that fits keeps the frame size (on a display of exactly its size it covers the
    // display); a larger one is scaled down, leaving room for decorations and panels.
    if (width <= usable.w && height <= usable.h) return true;
    // The smaller ratio serves both axes, which keeps the aspect. A 1080x1920 frame on a usable
    // area of 1920x1040 gives 1.636 and 0.498, so the window becomes 538x957.
    const float scale = std::min({1.0f, kDisplayMargin * static_cast<float>(usable.w) / static_cast<float>(width),
                                  kDisplayMargin * static_cast<float>(usable.h) / static_cast<float>(height)});
    if (scale >= 1.0f) return true;
    // The GL objects are made before the window is touched, so a failure here leaves its size and
    // the scale of 1 as they were.
    if (!createFrameTarget(width, height) || !createBlitProgram()) {
        std::fprintf(stderr, "GLViewHost: no offscreen frame for a scaled window; the window keeps the frame size\n");
        destroyGLObjects();
        return true;
    }
    m_windowScale = scale;
    // At least one pixel a side, since a very narrow frame could round to zero.
    SDL_SetWindowSize(getWindow(), std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale))),
                      std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale))));
    SDL_SetWindowPosition(getWindow(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    // The base init() took the frame size from the window's drawable; the requested size replaces
    // it, so the game is not laid out for the smaller window.
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    bindFrameTarget();
    return true;
}

GLViewHost::~GLViewHost() {
    // This must happen here: the base destructor runs afterwards and deletes the context that owns
    // these objects.
    if (getWindow() != nullptr && isOpenGLReady()) destroyGLObjects();
}

// Also cleans up after a set-up that stopped halfway: names still zero are skipped, and all are
// zeroed at the end, so a second call deletes nothing.
void GLViewHost::destroyGLObjects() {
    if (m_framebuffer != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_framebuffer);
    }
    if (m_colorTexture != 0) glDeleteTextures(1, &m_colorTexture);
    if (m_quadBuffer != 0) glDeleteBuffers(1, &m_quadBuffer);
    if (m_program != 0) glDeleteProgram(m_program);
    m_framebuffer = m_colorTexture = m_quadBuffer = m_program = 0;
}

bool GLViewHost::createFrameTarget(int width, int height) {
    glGenTextures(1, &m_colorTexture);
    glBindTexture(GL_TEXTURE_2D, m_colorTexture);
    // GLES 2 samples a texture whose sides are not powers of two only without mipmaps and with
    // clamped edges; the default filter and wrap modes would make the frame read as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colorTexture, 0);
    // On failure the texture and framebuffer stay in the members; init() then releases them
    // through destroyGLObjects().
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return complete;
}

bool GLViewHost::createBlitProgram() {
    // The position is tied to attribute 0, the index present() enables and points at the quad.
    m_program = ShaderProgram::link(kBlitVertexShader, kBlitFragmentShader, {{0, "a_position"}}, "GLViewHost");
    if (m_program == 0) return false;
    // Triangle strip order: bottom left, bottom right, top left, top right.
    const GLfloat quad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &m_quadBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void GLViewHost::bindFrameTarget() {
    if (!isOpenGLReady()) return;
    // Without scaling m_framebuffer is 0, which is the window's own framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

void GLViewHost::swapBuffers() { m_framePending = true; }

void GLViewHost::present() {
    m_framePending = false;
    if (!isOpenGLReady()) return;
    if (m_framebuffer != 0) {
        int w = 0, h = 0;
        // Measured in pixels on each call, as the drawable may differ from the window size on
        // dense displays.
        SDL_GL_GetDrawableSize(getWindow(), &w, &h);
        // The window must be the target before the texture is sampled: reading a texture while
        // drawing into it is undefined.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        // Scissor or blending left on by the game would cut the copy or mix it with old window
        // contents.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glUseProgram(m_program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_colorTexture);
        glUniform1i(glGetUniformLocation(m_program, "u_frame"), 0);
        glBindBuffer(GL_ARRAY_BUFFER, m_quadBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The base version does the real swap; the override here would only raise the flag again.
    GLViewSDL::swapBuffers();
    bindFrameTarget();
}

} // namespace engine
