/*
 * Runs a scene on a real GL view so that tests can compare what was drawn. SetUp puts the view,
 * renderer and scene on the shared director. drawFrame steps the scene and copies the view's
 * pixels into m_pixels, which pixel and saveFrame then read, so it has to run before them.
 * TearDown empties the shared caches, because they outlive each test.
 */
#include "tests/support/GLTestFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <GLES2/gl2.h>

#include <cmath>

using namespace engine;

void GLTestFixture::SetUp() {
    Director* director = Director::getInstance();
    director->reset();
    m_view = GLViewSDL::create("render test", kWidth, kHeight);
    // A failure here returns at once with no scene made, so a derived SetUp must check for it
    // before going on.
    ASSERT_TRUE(m_view) << "no offscreen GL view";
    director->setOpenGLView(m_view);
    director->setRenderBackend(Renderer::getInstance());
    Renderer::getInstance()->setClearColor(m_clearColor);
    m_scene = Scene::create();
    director->runWithScene(m_scene);
}

void GLTestFixture::TearDown() {
    Director* director = Director::getInstance();
    // Background texture work has to finish before the caches and the view it relates to are taken
    // down.
    TextureCache::getInstance()->waitForWorker();
    director->reset();
    director->setRenderBackend(nullptr);
    director->setOpenGLView(nullptr);
    m_scene.reset();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    FileUtils::getInstance()->reset();
    TextureCache::getInstance()->removeAllTextures();
    // Puts packing back on for the next test, in case this one turned it off.
    TextureCache::getInstance()->setPackingEnabled(true);
    // The view goes last: objects freed by this drain may hold GL resources that need its context.
    AutoreleasePool::current()->drain();
    m_view.reset();
}

void GLTestFixture::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(dt);
}

void GLTestFixture::drawFrame() {
    step();
    m_pixels = m_view->readPixels();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    ASSERT_EQ(m_pixels.size(), std::size_t(kWidth) * kHeight * 4);
}

Sprite* GLTestFixture::spriteAt(Texture2D* texture, float x, float y) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(Point(x, y));
    m_scene->addChild(sprite);
    return sprite;
}

Color4B GLTestFixture::pixel(int x, int y) const {
    // A point outside the view, or a read before the first drawFrame, gives transparent black.
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || m_pixels.empty()) return Color4B(0, 0, 0, 0);
    // Points count from the bottom but rows are stored from the top: at height 320, y = 0 reads
    // row 319.
    const std::uint8_t* p = m_pixels.data() + (std::size_t(kHeight - 1 - y) * kWidth + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

std::string GLTestFixture::writePng(const std::string& name, int w, int h,
                                    const std::vector<std::uint8_t>& rgba) const {
    Image* image = Image::create();
    EXPECT_TRUE(image->initWithRawData(rgba.data(), w, h, false));
    // LB_WRITABLE_DIR must be set, since a string cannot be built from a null pointer.
    const std::string path = std::string(std::getenv("LB_WRITABLE_DIR")) + "/" + name;
    EXPECT_TRUE(image->saveToFile(path));
    return path;
}

std::string GLTestFixture::saveFrame(const std::string& name) const {
    const std::string path = writePng(name, kWidth, kHeight, m_pixels);
    // An extra copy for looking at later; whether it can be written does not affect the test or
    // the returned path.
    if (const char* keep = std::getenv("LB_KEEP_FRAMES_DIR")) {
        Image* image = Image::create();
        if (image->initWithRawData(m_pixels.data(), kWidth, kHeight, false)) {
            image->saveToFile(std::string(keep) + "/" + name);
        }
    }
    return path;
}

std::vector<std::uint8_t> GLTestFixture::quadrants(int w, int h) {
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Row 0 is the top: red and green above, blue and white below. Odd sizes give the
            // extra column or row to the right or bottom, so a width of 5 splits into 2 and 3.
            const bool right = x >= w / 2, bottom = y >= h / 2;
            Color4B c = !bottom ? (right ? Color4B(0, 255, 0, 255) : Color4B(255, 0, 0, 255))
                                : (right ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 255, 255));
            std::uint8_t* p = rgba.data() + (std::size_t(y) * w + x) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return rgba;
}

::testing::AssertionResult colorNear(const Color4B& a, const Color4B& e, int tolerance) {
    // The tolerance is inclusive and applies to each channel alone: with 2, a value of 253 matches
    // 255 but 252 does not.
    if (std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance &&
        std::abs(a.a - e.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << ","
                                         << int(a.a) << ") expected (" << int(e.r) << "," << int(e.g) << ","
                                         << int(e.b) << "," << int(e.a) << ")";
}

