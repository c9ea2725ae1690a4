/*
 * Checks how image files become shared textures and sprite frames, both on request and through a
 * background worker. Textures are cached under their full path; background requests are queued
 * with a receiver, decoded by the worker and delivered during a drawn frame, so tests wait for the
 * worker, draw, and only then look at the recorded call-backs. Sheet tests follow frames from a
 * plist to sprites on screen and back out of the cache. Other tests cover decoding to
 * premultiplied pixels, reloading from the source file and the list of unreadable images. The
 * caches and the file search paths are singletons that the helpers and tests share.
 */
#include "tests/support/GLTestFixture.h"

#include "engine/data/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <thread>

using namespace engine;

namespace {

// Records the call-backs of background loads.
class Receiver : public Object {
public:
    // A null argument is how a failed load arrives, and it is recorded like the others. The check
    // inside catches an object of another type, which would otherwise be taken for a failed load
    // if the cast gives null.
    void loaded(Object* texture) {
        calls.push_back(objectCast<Texture2D>(texture));
        threads.push_back(std::this_thread::get_id());
        if (texture != nullptr) {
            EXPECT_NE(objectCast<Texture2D>(texture), nullptr);
        }
    }
    // One entry per call-back in order of arrival, matched by index with threads. These plain
    // pointers hold no reference, so something else has to keep the textures alive.
    std::vector<Texture2D*> calls;
    std::vector<std::thread::id> threads;
};

} // namespace

class TextureCacheTest : public GLTestFixture {
protected:
    // Search paths added by a test live in a singleton; left in place, they could let a later test
    // find files by bare name.
    void TearDown() override {
        FileUtils::getInstance()->reset();
        GLTestFixture::TearDown();
    }
    // Writes 4 x 4 opaque white pixels and returns the path of the file, which also serves as its
    // cache key.
    std::string whitePng(const std::string& name) {
        return writePng(name, 4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255));
    }
    TextureCache* cache() { return TextureCache::getInstance(); }
};

TEST_F(TextureCacheTest, KeepsOneTexturePerFullPath) {
    const std::string path = whitePng("w.png");
    const std::string dir = path.substr(0, path.rfind('/'));
    // Lets the bare name and the full path lead to the same file, which must then give one texture
    // under one key.
    FileUtils::getInstance()->addSearchPath(dir);
    Texture2D* byName = cache()->addImage("w.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(cache()->addImage(path), byName);
    EXPECT_EQ(cache()->getKeyForTexture(byName), path);
    EXPECT_EQ(cache()->textureForKey(path), byName);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_EQ(cache()->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache()->getKeyForTexture(nullptr), "");
}

TEST_F(TextureCacheTest, RemovesOnlyUnusedTextures) {
    Texture2D* used = cache()->addImage(whitePng("used.png"));
    Texture2D* unused = cache()->addImage(whitePng("unused.png"));
    ASSERT_TRUE(used && unused);
    // The sprite is in no scene, so this holder is what keeps it, and through it the texture, in
    // use during the clean-up.
    Retained<Sprite> sprite(Sprite::createWithTexture(used));
    // Only the cache was holding the second texture, so its pointer must not be used after this
    // call.
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_EQ(cache()->getKeyForTexture(used), std::string(std::getenv("LB_WRITABLE_DIR")) + "/used.png");
    // Removal by hand also drops a texture that is in use, but only the cache's entry goes.
    cache()->removeTexture(used);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    EXPECT_EQ(sprite->getTexture(), used); // the sprite still holds it
    cache()->addImage(whitePng("again.png"));
    cache()->removeTextureForKey(std::string(std::getenv("LB_WRITABLE_DIR")) + "/again.png");
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, BackgroundLoadCallsBackOnTheGLThreadInTheMainLoop) {
    const std::string path = whitePng("async.png");
    Retained<Receiver> receiver(new Receiver());
    // new gives one reference and Retained adds another; releasing the first leaves the holder as
    // sole owner with a count of 1. The two requests below then raise it to 1 + 2 = 3.
    receiver->release();
    cache()->addImageAsync(path, receiver, callfuncO_selector(Receiver::loaded));
    cache()->addImageAsync("no/such/image.png", receiver, callfuncO_selector(Receiver::loaded));
    EXPECT_EQ(receiver->retainCount(), 3u); // held until called back
    // Waits for the decoding only, which makes the next check meaningful: results may be ready,
    // yet nothing has been delivered.
    cache()->waitForWorker();
    EXPECT_TRUE(receiver->calls.empty()); // only the main loop delivers
    drawFrame();
    // Both arrive in one step and in the order of the requests, so index 1 is the missing file.
    ASSERT_EQ(receiver->calls.size(), 2u);
    ASSERT_NE(receiver->calls[0], nullptr);
    EXPECT_EQ(receiver->calls[1], nullptr); // a missing file still calls back
    EXPECT_EQ(receiver->threads[0], std::this_thread::get_id());
    EXPECT_EQ(cache()->getKeyForTexture(receiver->calls[0]), path);
    EXPECT_EQ(receiver->calls[0]->getPixelsWide(), 4);
    EXPECT_EQ(cache()->getPendingAsyncCount(), 0u);
    EXPECT_EQ(receiver->retainCount(), 1u);

    // A file already cached is reported in a later step, with the same texture.
    cache()->addImageAsync(path, receiver, callfuncO_selector(Receiver::loaded));
    // Even with the texture at hand, the call-back must not run inside addImageAsync.
    EXPECT_EQ(receiver->calls.size(), 2u);
    cache()->waitForWorker();
    drawFrame();
    ASSERT_EQ(receiver->calls.size(), 3u);
    EXPECT_EQ(receiver->calls[2], receiver->calls[0]);
}

TEST_F(TextureCacheTest, SpriteSheetRegistersItsFrames) {
    FileUtils::getInstance()->addSearchPath(LB_TEST_FIXTURES);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("render/sheet.plist"));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("render/sheet.plist"));
    EXPECT_EQ(frames->getSpriteFrameCount(), 3u);
    SpriteFrame* a = frames->spriteFrameByName("a.png");
    SpriteFrame* b = frames->spriteFrameByName("b.png");
    SpriteFrame* c = frames->spriteFrameByName("c.png");
    ASSERT_TRUE(a && b && c);
    // The sheet's image is cached like any other file, under its full path.
    EXPECT_EQ(a->getTexture(), cache()->textureForKey(std::string(LB_TEST_FIXTURES) + "/render/sheet.png"));
    EXPECT_EQ(a->getRect(), Rect(0, 0, 16, 16));
    EXPECT_FALSE(a->isRotated());
    // The size of a rotated frame is its upright one, 16 x 8, which is also the content size the
    // sprite reports below.
    EXPECT_EQ(b->getRect(), Rect(16, 0, 16, 8));
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(c->getOffset(), Point(2, -2));
    EXPECT_EQ(c->getOriginalSize(), Size(16, 16));
    EXPECT_EQ(frames->spriteFrameByName("d.png"), nullptr);
    EXPECT_FALSE(frames->addSpriteFramesWithFile("render/missing.plist"));

    // A trimmed frame sits at its offset inside the untrimmed size.
    Sprite* trimmed = Sprite::createWithSpriteFrameName("c.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getContentSize(), Size(16, 16));
    // An 8 pixel wide image centred in 16 starts at (16 - 8) / 2 = 4; the offset of 2 moves it to
    // 6 and its right edge to 14. Vertically the offset of -2 gives 4 - 2 = 2.
    EXPECT_FLOAT_EQ(trimmed->getQuad().bl.vertices.x, 6);
    EXPECT_FLOAT_EQ(trimmed->getQuad().bl.vertices.y, 2);
    EXPECT_FLOAT_EQ(trimmed->getQuad().tr.vertices.x, 14);
    // Frames of one sheet share a texture, so telling c from a takes more than comparing textures.
    EXPECT_TRUE(trimmed->isFrameDisplayed(c));
    EXPECT_FALSE(trimmed->isFrameDisplayed(a));

    // The rotated frame draws upright: left half green, right half blue.
    Sprite* rotated = Sprite::createWithSpriteFrame(b);
    rotated->setPosition(Point(32, 32)); // 24..40 x 28..36
    m_scene->addChild(rotated);
    Sprite* plain = Sprite::createWithSpriteFrameName("a.png");
    plain->setPosition(Point(10, 10));
    m_scene->addChild(plain);
    drawFrame();
    EXPECT_EQ(rotated->getContentSize(), Size(16, 8));
    EXPECT_TRUE(colorNear(pixel(27, 32), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(37, 32), Color4B(0, 0, 255, 255)));
    // Just above the upright rectangle. Drawn without turning it back, the frame would stand 8 x
    // 16 and cover y 24..40, including this pixel.
    EXPECT_TRUE(colorNear(pixel(32, 37), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(10, 10), Color4B(255, 0, 0, 255)));
    EXPECT_EQ(Renderer::getInstance()->getDrawCallsLastFrame(), 1u); // one sheet, one batch

    // Mirroring a rotated frame mirrors the upright image.
    rotated->setFlipX(true);
    // The frame lies on its side in the sheet, so an upright left-right mirror runs along the
    // sheet's vertical axis. Swapping the horizontal texture coordinates would leave these two
    // colours where they were.
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(27, 32), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(pixel(37, 32), Color4B(0, 255, 0, 255)));
    rotated->setFlipX(false);

    // Going from a rotated 16 x 8 frame to an unrotated 16 x 16 one has to replace the size along
    // with the image.
    rotated->setDisplayFrame(a);
    EXPECT_TRUE(rotated->isFrameDisplayed(a));
    EXPECT_EQ(rotated->getContentSize(), Size(16, 16));

    // Frames held only by the cache go; the sheet is loaded while any frame remains.
    Retained<SpriteFrame> keep(a);
    // Empties the scene first, so that its sprites cannot be what keeps a frame in use; of the
    // three frames only the one in keep should survive.
    m_scene->removeAllChildren();
    frames->removeUnusedSpriteFrames();
    EXPECT_EQ(frames->getSpriteFrameCount(), 1u);
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("render/sheet.plist"));
    // Unlike the clean-up above, this also drops the frame that is still held elsewhere; keep goes
    // on owning the object.
    frames->removeSpriteFramesFromFile("render/sheet.plist");
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("render/sheet.plist"));
}

TEST_F(TextureCacheTest, SheetFramesAreInPointsUnderAContentScale) {
    Director::getInstance()->setContentScaleFactor(2.0f);
    FileUtils::getInstance()->addSearchPath(LB_TEST_FIXTURES);
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("render/sheet.plist"));
    SpriteFrame* b = SpriteFrameCache::getInstance()->spriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    // At two pixels per point the sheet's (16, 0, 16, 8) is halved to (8, 0, 8, 4), while the
    // pixel rectangle stays as it was.
    EXPECT_EQ(b->getRect(), Rect(8, 0, 8, 4));
    EXPECT_EQ(b->getRectInPixels(), Rect(16, 0, 16, 8));
    EXPECT_EQ(b->getOriginalSize(), Size(8, 4));
}

TEST_F(TextureCacheTest, RepeatedBackgroundLoadsOfOneFileShareTheTexture) {
    const std::string path = whitePng("twice.png");
    Retained<Receiver> receiver(new Receiver());
    receiver->release();
    cache()->addImageAsync(path, receiver, callfuncO_selector(Receiver::loaded));
    // No frame has been drawn since the first request, so its call-back is still outstanding. Both
    // must nevertheless end with one texture and one cache entry.
    cache()->addImageAsync(path, receiver, callfuncO_selector(Receiver::loaded));
    cache()->waitForWorker();
    drawFrame();
    ASSERT_EQ(receiver->calls.size(), 2u);
    EXPECT_NE(receiver->calls[0], nullptr);
    EXPECT_EQ(receiver->calls[0], receiver->calls[1]);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, ImagesDecodePremultiplied) {
    const std::uint8_t straight[4] = {255, 0, 0, 128};
    const std::string png = writePng("half-red.png", 1, 1, std::vector<std::uint8_t>(straight, straight + 4));
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageFile(png));
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    // Red becomes 255 * 128 / 255 = 128, or 0x80, and alpha is 0x80 too, so the word reads the
    // same from either end.
    EXPECT_EQ(image->pixelAt(0, 0), 0x80000080u);
    Retained<Texture2D> texture(new Texture2D());
    texture->release();
    ASSERT_TRUE(texture->initWithImage(image));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(texture->getPixelsWide(), 1);

    // JPEG, through the same decoder.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 200, 255));
    const std::string jpg = std::string(std::getenv("LB_WRITABLE_DIR")) + "/blue.jpg";
    ASSERT_EQ(IMG_SaveJPG(surface, jpg.c_str(), 95), 0);
    SDL_FreeSurface(surface);
    Image* jpeg = Image::create();
    ASSERT_TRUE(jpeg->initWithImageFile(jpg));
    EXPECT_EQ(jpeg->getWidth(), 8);
    // JPEG is lossy, hence the tolerance of 4. It stores no alpha, so the decoder has to supply
    // 255.
    EXPECT_TRUE(colorNear(Color4B(jpeg->getData()[0], jpeg->getData()[1], jpeg->getData()[2], jpeg->getData()[3]),
                          Color4B(0, 0, 200, 255), 4));

    const char garbage[] = "not an image at all";
    EXPECT_FALSE(Image::create()->initWithImageData(garbage, sizeof garbage));
    EXPECT_FALSE(Image::create()->initWithImageFile("/no/such/file.png"));
    // Null data is refused even though the size of 1 x 1 is valid.
    EXPECT_FALSE(Image::create()->initWithRawData(nullptr, 1, 1, true));
}

TEST_F(TextureCacheTest, CachedFileRemovedBeforeTheCallBackIsLoadedAgain) {
    const std::string path = whitePng("dropped.png");
    ASSERT_NE(cache()->addImage(path), nullptr);
    Retained<Receiver> receiver(new Receiver());
    receiver->release();
    // The file is cached at this moment, so the request could count on that texture. Once the
    // cache is emptied, the receiver must still get a usable texture rather than null or a stale
    // pointer.
    cache()->addImageAsync(path, receiver, callfuncO_selector(Receiver::loaded));
    cache()->removeAllTextures(); // before the call-back: the file itself is still there
    cache()->waitForWorker();
    drawFrame();
    ASSERT_EQ(receiver->calls.size(), 1u);
    ASSERT_NE(receiver->calls[0], nullptr);
    EXPECT_EQ(cache()->getKeyForTexture(receiver->calls[0]), path);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, HeadlessBackgroundLoadsArriveInTheNextStepWhateverTheDecodingTime) {
    ASSERT_TRUE(m_view->isHeadless());
    // Large and noisy, so that decoding takes a while.
    const int side = 512;
    std::vector<std::uint8_t> noise(std::size_t(side) * side * 4);
    std::uint32_t seed = 12345;
    for (auto& byte : noise) {
        // Unsigned arithmetic wraps at 32 bits, and the fixed seed gives the same bytes on every
        // run. The top byte is taken because the low bits of such a generator repeat after short
        // cycles.
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    Retained<Receiver> receiver(new Receiver());
    receiver->release();
    // Three separate files, so that no request can be answered by another's texture.
    for (const char* name : {"noise1.png", "noise2.png", "noise3.png"}) {
        cache()->addImageAsync(writePng(name, side, side, noise), receiver, callfuncO_selector(Receiver::loaded));
    }
    drawFrame(); // no waiting here: the frame's result must not depend on the worker's speed
    // A step that delivered only what happened to be decoded already would come up short here.
    ASSERT_EQ(receiver->calls.size(), 3u);
    for (Texture2D* texture : receiver->calls) {
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), side);
    }
    EXPECT_EQ(cache()->getPendingAsyncCount(), 0u);
}

// A file's texture takes the decoded bytes without keeping a copy, draws them, and comes back
// from its file after a lost context; a texture made of given bytes keeps them for that.
TEST_F(TextureCacheTest, FileTexturesDrawTheirPixelsAndReloadFromTheirFile) {
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255), white(255, 255, 255, 255);
    Texture2D* texture = cache()->addImage(writePng("reloaded.png", 16, 16, quadrants(16, 16)));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 16);
    EXPECT_EQ(texture->getPixelsHigh(), 16);
    EXPECT_FALSE(texture->getSourcePath().empty());
    Sprite* sprite = Sprite::createWithTexture(texture);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(Point(20, 30)); // covers x 12..28, y 22..38
    m_scene->addChild(sprite);
    // The first pass shows the original upload and the second the reloaded one, drawn by the same
    // sprite through the same texture object. The pass number is added to failure messages to tell
    // them apart.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            ASSERT_TRUE(texture->reload()); // as after a lost context
        }
        drawFrame();
        EXPECT_TRUE(colorNear(pixel(15, 35), red)) << pass;
        EXPECT_TRUE(colorNear(pixel(25, 35), green)) << pass;
        EXPECT_TRUE(colorNear(pixel(15, 25), blue)) << pass;
        EXPECT_TRUE(colorNear(pixel(25, 25), white)) << pass;
    }

    Retained<Texture2D> made(new Texture2D());
    made->release();
    const std::vector<std::uint8_t> bytes(16, 255);
    // An empty size is refused and leaves the object free for the valid attempt that follows: 2 *
    // 2 * 4 = 16 bytes.
    EXPECT_FALSE(made->initWithDataUnkept(bytes.data(), 0, 0));
    ASSERT_TRUE(made->initWithDataUnkept(bytes.data(), 2, 2));
    EXPECT_EQ(made->getPixelsWide(), 2);
    EXPECT_FALSE(made->reload()) << "neither kept bytes nor a source file";
    // The path belongs to the other texture's file, so the reload depends on having a source, not
    // on where the first pixels came from.
    made->setSourcePath(texture->getSourcePath());
    EXPECT_TRUE(made->reload()) << "from its source file";
}

TEST_F(TextureCacheTest, FilesThatCannotBeReadAreListedUntilTaken) {
    // Discards whatever was listed before, so that the comparison below sees only this test's
    // failures.
    cache()->takeMissingImages();
    const std::string path = whitePng("there.png");
    EXPECT_NE(cache()->addImage(path), nullptr);
    EXPECT_EQ(cache()->addImage("nowhere.png"), nullptr);
    EXPECT_EQ(cache()->addImage("nowhere/else.png"), nullptr);
    // Names are listed as they were requested, in that order, and the file that loaded is not
    // among them. Taking the list also empties it.
    EXPECT_EQ(cache()->takeMissingImages(), (std::vector<std::string>{"nowhere.png", "nowhere/else.png"}));
    EXPECT_TRUE(cache()->takeMissingImages().empty());
}
