/*
 * Sets up an offscreen GL view with the director, renderer and a scene for each test, and takes it
 * all down again. Tests advance frames with step(); drawFrame() also stores the pixels that
 * pixel() and saveFrame() read, so it has to come before them. colorNear() compares colours with a
 * tolerance.
 */
#include "tests/kit/extras/GLFixture.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <cstdlib>

using namespace engine;

void GLFixture::SetUp() {
    Director* director = Director::getInstance();
    director->reset();
    m_view = GLViewSDL::create("extras test", kWidth, kHeight);
    // A failure here leaves SetUp at once and skips the test body, but TearDown still runs, with
    // m_scene empty.
    ASSERT_TRUE(m_view) << "no offscreen GL view";
    director->setOpenGLView(m_view);
    director->setRenderBackend(Renderer::getInstance());
    Renderer::getInstance()->setClearColor(Color4F(0, 0, 0, 1));
    m_scene = Scene::create();
    director->runWithScene(m_scene);
    step();
}

void GLFixture::TearDown() {
    Director* director = Director::getInstance();
    // Waiting comes first, so that the texture worker is idle before the caches are emptied.
    TextureCache::getInstance()->waitForWorker();
    director->reset();
    director->setRenderBackend(nullptr);
    director->setOpenGLView(nullptr);
    m_scene.reset();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    FileUtils::getInstance()->reset();
    // Draining releases the remaining autoreleased objects while m_view still holds the GL view.
    // The view goes last because GL resources need their context when they are freed.
    AutoreleasePool::current()->drain();
    m_view.reset();
}

void GLFixture::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(dt);
}

void GLFixture::drawFrame() {
    step();
    m_pixels = m_view->readPixels();
    // Four bytes per pixel, so 160 by 120 makes 76800 bytes.
    ASSERT_EQ(m_pixels.size(), std::size_t(kWidth) * kHeight * 4);
}

Color4B GLFixture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || m_pixels.empty()) return Color4B(0, 0, 0, 0);
    // The stored rows start at the top while y counts from the bottom, so the row is flipped: y =
    // 0 reads row 119. Pixel (2, 0) starts at byte (119 * 160 + 2) * 4 = 76168.
    const std::uint8_t* p = m_pixels.data() + (std::size_t(kHeight - 1 - y) * kWidth + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

std::string GLFixture::saveFrame(const std::string& name) const {
    Image* image = Image::create();
    EXPECT_TRUE(image->initWithRawData(m_pixels.data(), kWidth, kHeight, false));
    const std::string path = std::string(std::getenv("LB_WRITABLE_DIR")) + "/" + name;
    EXPECT_TRUE(image->saveToFile(path));
    // A copy outside the test's temporary directory, to look at.
    if (const char* keep = std::getenv("LB_KEEP_FRAMES_DIR")) image->saveToFile(std::string(keep) + "/" + name);
    return path;
}

::testing::AssertionResult colorNear(const Color4B& a, const Color4B& e, int tolerance) {
    // Each channel, alpha included, must be within the tolerance by itself. With 3, a value of 252
    // passes for 255 and 251 does not.
    if (std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance &&
        std::abs(a.a - e.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << ","
                                         << int(a.a) << ") expected (" << int(e.r) << "," << int(e.g) << ","
                                         << int(e.b) << "," << int(e.a) << ")";
}
