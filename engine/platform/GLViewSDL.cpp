/*
 * Opens an SDL window with a GLES 2 context, or a hidden one on the offscreen driver, and shows,
 * reads and saves the frames drawn in it. init() starts SDL video once per process, makes the
 * window and calls createContext(), which recreateContext() shares; both paths end in
 * contextCreated(), where the renderer and the textures are moved to the new context. Drawing may
 * still be queued in the shared Renderer, so methods that read pixels or change the scissor state
 * flush it first. A null m_context means there is nothing to draw with, and most methods check for
 * it.
 */
#include "engine/platform/GLViewSDL.h"

#include "engine/media/Image.h"
#include "engine/render/Configuration.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Touch.h" // GLView keeps touches

#include <SDL2/SDL.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

GLViewSDL* GLViewSDL::create(const std::string& title, int width, int height, bool headless) {
    auto* view = new GLViewSDL();
    if (!view->init(title, width, height, headless)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// On failure the window or context made so far stays in the members, and the destructor releases
// it; create() deletes the view for that reason.
bool GLViewSDL::init(const std::string& title, int width, int height, bool headless) {
    if (width <= 0 || height <= 0) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool hasDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    // The override priority beats an SDL_VIDEODRIVER set in the environment. Without headless,
    // offscreen is chosen only when that variable names no driver and no display is announced.
    if (headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else if ((driver == nullptr || *driver == '\0') && !hasDisplay) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // SDL video and the GL library stay loaded for the rest of the process once started: GL
    // drivers do not take being unloaded and loaded again well (and their allocations would
    // be reported as leaks of an unknown module).
    static bool videoStarted = false;
    // Set only after both steps succeed, so a later view tries again. When the library fails to
    // load, the video subsystem is shut down to match its start.
    if (!videoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "GLViewSDL: SDL video: %s\n", SDL_GetError());
            return false;
        }
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            std::fprintf(stderr, "GLViewSDL: GL library: %s\n", SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        videoStarted = true;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    // Taken from the driver that is running, not from the argument. If the first view started on a
    // real display, a later one asking for headless still gets a visible window and m_headless
    // stays false.
    m_headless = current != nullptr && std::strcmp(current, "offscreen") == 0;

    // SDL reads these attributes while creating the window and context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    const Uint32 flags = SDL_WINDOW_OPENGL | (m_headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (m_window == nullptr) {
        std::fprintf(stderr, "GLViewSDL: window: %s\n", SDL_GetError());
        return false;
    }
    if (!createContext()) return false;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    // The drawable can differ from the requested size; the request is used only for a side
    // reported as zero.
    setFrameSize(float(w > 0 ? w : width), float(h > 0 ? h : height));
    return true;
}

bool GLViewSDL::createContext() {
    m_context = SDL_GL_CreateContext(m_window);
    if (m_context == nullptr) {
        std::fprintf(stderr, "GLViewSDL: GL context: %s\n", SDL_GetError());
        return false;
    }
    // The context must be current before contextCreated(), which queries GL and uploads textures.
    SDL_GL_MakeCurrent(m_window, m_context);
    // Interval 0: a swap does not wait for the display's refresh, so it does not pace the loop.
    SDL_GL_SetSwapInterval(0);
    contextCreated();
    return true;
}

void GLViewSDL::contextCreated() {
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    // Stored before the textures are reloaded; a failed query leaves zero and the old limit
    // stands.
    if (maxTextureSize > 0) Configuration::getInstance()->setMaxTextureSize(maxTextureSize);
    // Everything GL made before belongs to a context that is gone.
    Renderer::getInstance()->resetDeviceObjects();
    TextureCache::getInstance()->reloadAllTextures();
}

GLViewSDL::~GLViewSDL() {
    if (m_context != nullptr) {
        // When a newer view's context is the current one, the renderer and the textures belong
        // to that context: leave them and it alone.
        const bool current = SDL_GL_GetCurrentContext() == m_context;
        if (current) {
            // Queued drawing needs a live context, so it is flushed before this one is released.
            Renderer::getInstance()->flush();
            SDL_GL_MakeCurrent(m_window, nullptr);
        }
        SDL_GL_DeleteContext(m_context);
        // The context is gone now, and the renderer must not keep names of objects that went with
        // it.
        if (current) Renderer::getInstance()->resetDeviceObjects();
    }
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
}

// The window is kept and only the context is replaced. If the new one cannot be made, m_context is
// null and isOpenGLReady() answers false.
bool GLViewSDL::recreateContext() {
    if (m_window == nullptr) return false;
    if (m_context != nullptr) {
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
    }
    return createContext();
}

void GLViewSDL::swapBuffers() {
    if (m_window == nullptr || m_context == nullptr) return;
    // Saved before the swap, because the back buffer's contents are undefined after it. The path
    // is cleared even on failure, so a request is tried once.
    if (!m_screenshotPath.empty()) {
        m_lastScreenshotOk = saveScreenshot(m_screenshotPath);
        m_screenshotPath.clear();
    }
    SDL_GL_SwapWindow(m_window);
    // The offscreen surface's swap ends nothing: the driver would keep queueing every frame's
    // commands and the copies of their vertex buffers, without bound. Finishing the frame here
    // keeps at most one frame in flight, as a display's swap does.
    if (m_headless) glFinish();
}

void GLViewSDL::end() { m_ended = true; }

void GLViewSDL::setScissorEnabled(bool enabled) {
    GLView::setScissorEnabled(enabled);
    if (m_context == nullptr) return;
    // Drawing queued under the old scissor state has to be issued before the state changes.
    Renderer::getInstance()->flush();
    if (enabled) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void GLViewSDL::setScissorInPoints(float x, float y, float width, float height) {
    GLView::setScissorInPoints(x, y, width, height);
    if (m_context == nullptr) return;
    Renderer::getInstance()->applyScissorInPoints(Rect(x, y, width, height));
}

// Empty when there is no context or the frame has no area; captureImage() turns that into null.
std::vector<std::uint8_t> GLViewSDL::readPixels() const {
    std::vector<std::uint8_t> out;
    if (m_context == nullptr) return out;
    Renderer::getInstance()->flush();
    const int w = static_cast<int>(getFrameSize().width), h = static_cast<int>(getFrameSize().height);
    if (w <= 0 || h <= 0) return out;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(w) * h * 4);
    // RGBA rows are always a multiple of 4 bytes, so this alignment adds no padding and the buffer
    // is exactly w * h * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    out.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with h = 3, output rows 0,
    // 1, 2 come from 2, 1, 0.
    for (int y = 0; y < h; ++y) {
        std::memcpy(out.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(h - 1 - y) * row, row);
    }
    return out;
}

Image* GLViewSDL::captureImage() const {
    const std::vector<std::uint8_t> pixels = readPixels();
    if (pixels.empty()) return nullptr;
    Image* image = Image::create();
    // The size is truncated to int just as in readPixels(), so it matches the length of the
    // buffer.
    if (!image->initWithRawData(pixels.data(), static_cast<int>(getFrameSize().width),
                                static_cast<int>(getFrameSize().height), true)) {
        return nullptr;
    }
    return image;
}

bool GLViewSDL::saveScreenshot(const std::string& path) const {
    Image* image = captureImage();
    // False covers a frame that could not be read as well as a file that could not be written.
    return image != nullptr && image->saveToFile(path);
}

} // namespace engine
