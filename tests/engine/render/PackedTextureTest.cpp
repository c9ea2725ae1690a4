/*
 * Checks that image files loaded through the texture cache become regions of shared atlas pages,
 * and that such a region still looks and behaves like a texture of its own. The tests write PNG
 * files, load them, and mostly go on to draw sprites and then compare pixels or count draw calls.
 * Regions of one page share its GL name, which lets sprites of different files go out in one
 * batch. A region leaves its page when nearest filtering or a partial update is asked for, while
 * the Texture2D object stays the same. Pixels and draw calls describe the last drawFrame, so a
 * frame has to be drawn before they are read.
 */
#include "tests/support/GLTestFixture.h"

#include "engine/data/FileUtils.h"
#include "engine/render/AtlasPages.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <functional>

using namespace engine;

namespace {

// Opaque and half-transparent pixels that differ at every position (rows top-down, straight
// alpha as written to a file).
std::vector<std::uint8_t> pattern(int w, int h, int seed) {
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = rgba.data() + (std::size_t(y) * w + x) * 4;
            // The byte conversion wraps at 256: with seed 1, x = 6 gives 6 * 37 + 50 = 272, stored
            // as 16. Since 37 and 29 are odd, no two columns of these small images share a red
            // value and no two rows share a green one.
            p[0] = std::uint8_t(x * 37 + seed * 50);
            p[1] = std::uint8_t(y * 29 + seed * 90);
            p[2] = std::uint8_t((x ^ y) * 23 + seed);
            // Every fifth diagonal is half transparent, so the comparisons cover blending as well
            // as plain colour.
            p[3] = (x + y) % 5 == 0 ? 128 : 255;
        }
    }
    return rgba;
}

std::vector<std::uint8_t> solid(int w, int h, Color4B c) {
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r, rgba[i + 1] = c.g, rgba[i + 2] = c.b, rgba[i + 3] = c.a;
    }
    return rgba;
}

// Records the textures of background loads.
class Receiver : public Object {
public:
    void loaded(Object* texture) { calls.push_back(objectCast<Texture2D>(texture)); }
    std::vector<Texture2D*> calls;
};

} // namespace

class PackedTextureTest : public GLTestFixture {
protected:
    TextureCache* cache() { return TextureCache::getInstance(); }
    // The same file as a texture of its own, as it was before packing.
    Retained<Texture2D> unpacked(const std::string& path) {
        Image::Pixels pixels;
        EXPECT_TRUE(Image::decodeFile(path, pixels));
        Retained<Texture2D> texture(new Texture2D());
        // The object starts with the reference from new, and Retained adds a second one. Releasing
        // the first leaves Retained as the owner; the release must not come before Retained has
        // taken hold.
        texture->release();
        EXPECT_TRUE(texture->initWithData(pixels.rgba.data(), pixels.width, pixels.height));
        return texture;
    }
    // Counts the pixels of the last frame that differ from the given one by more than 2.
    int differences(const std::vector<std::uint8_t>& other) const {
        // The other frame is indexed with offsets of the last one, so it has to be at least as
        // large.
        int count = 0;
        for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
            for (std::size_t c = 0; c < 4; ++c) {
                if (std::abs(int(m_pixels[i + c]) - int(other[i + c])) > 2) {
                    ++count;
                    // Leaving the channel loop here counts a pixel once, however many of its
                    // channels differ.
                    break;
                }
            }
        }
        return count;
    }
};

TEST_F(PackedTextureTest, SpritesOfSeveralFilesGoOutInOneDrawCall) {
    const Color4B colors[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 4; ++i) {
        // Widths run from 6 to 9, so a texture that reported the size of its page or of another
        // region would be noticed.
        Texture2D* t = cache()->addImage(writePng("file" + std::to_string(i) + ".png", 6 + i, 8, solid(6 + i, 8, colors[i])));
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->getAtlasPage(), nullptr) << "file " << i << " is not packed";
        EXPECT_EQ(t->getPixelsWide(), 6 + i); // the image's own sizes
        EXPECT_EQ(t->getPixelsHigh(), 8);
        EXPECT_EQ(t->getContentSize(), Size(float(6 + i), 8));
        EXPECT_EQ(t->getName(), t->getAtlasPage()->getName());
        EXPECT_EQ(cache()->getKeyForTexture(t), std::string(std::getenv("LB_WRITABLE_DIR")) + "/file" + std::to_string(i) + ".png");
        textures.push_back(t);
    }
    // The single draw call expected below depends on the files sharing one page, hence an ASSERT.
    ASSERT_EQ(textures[0]->getAtlasPage(), textures[3]->getAtlasPage());
    // A B C D A B C D: alternating files, one batch.
    for (int i = 0; i < 8; ++i) spriteAt(textures[i % 4], 6.0f + 14 * (i % 4), i < 4 ? 10.0f : 40.0f);
    drawFrame();
    EXPECT_EQ(drawCalls(), 1u);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(colorNear(pixel(6 + 14 * (i % 4), i < 4 ? 10 : 40), colors[i % 4])) << i;

    // An image too large for a page is a texture of its own, and splits the batch.
    const int wide = AtlasPages::kMaxPackedSide + 1;
    Texture2D* large = cache()->addImage(writePng("wide.png", wide, 2, solid(wide, 2, colors[2])));
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->getAtlasPage(), nullptr);
    EXPECT_EQ(large->getPixelsWide(), wide);
    Sprite* thin = spriteAt(large, 30, 25);
    // Two rows doubled make the strip 4 pixels high, 23..27, which keeps it clear of the sprites
    // in the rows at 10 and 40.
    thin->setScaleX(0.05f), thin->setScaleY(2.0f);
    spriteAt(textures[0], 20, 55);
    drawFrame();
    // The eight packed sprites, the large texture, then a packed sprite again. Drawing order has
    // to be kept, so the last one can't join the first batch.
    EXPECT_EQ(drawCalls(), 3u);
    EXPECT_TRUE(colorNear(pixel(20, 55), colors[0]));
    EXPECT_TRUE(colorNear(pixel(30, 25), colors[2]));

    // Background loads are packed the same way.
    Retained<Receiver> receiver(new Receiver());
    receiver->release();
    cache()->addImageAsync(writePng("later.png", 5, 5, solid(5, 5, colors[3])), receiver,
                           callfuncO_selector(Receiver::loaded));
    // The callback is expected to have run by the end of this one frame.
    drawFrame();
    ASSERT_EQ(receiver->calls.size(), 1u);
    ASSERT_NE(receiver->calls[0], nullptr);
    EXPECT_NE(receiver->calls[0]->getAtlasPage(), nullptr);
    EXPECT_EQ(receiver->calls[0]->getPixelsWide(), 5);
}

TEST_F(PackedTextureTest, PackedSpritesDrawTheSamePixelsAsTexturesOfTheirOwn) {
    // Neighbours of a very different colour on the page: bleeding would show.
    const Color4B magenta(255, 0, 255, 255);
    std::vector<Texture2D*> neighbours;
    // Loaded just before and just after the pattern, at the same size, to get magenta regions
    // close to it on the page.
    neighbours.push_back(cache()->addImage(writePng("before.png", 12, 10, solid(12, 10, magenta))));
    const std::string path = writePng("pattern.png", 12, 10, pattern(12, 10, 1));
    Texture2D* packed = cache()->addImage(path);
    neighbours.push_back(cache()->addImage(writePng("after.png", 12, 10, solid(12, 10, magenta))));
    ASSERT_TRUE(packed && packed->getAtlasPage());
    Retained<Texture2D> own = unpacked(path);

    // A shape is applied to a fresh sprite for each texture, so a case has to set up everything it
    // needs and can't rely on an earlier one.
    struct Case {
        const char* name;
        std::function<void(Sprite*)> shape;
    };
    const std::vector<Case> cases = {
        {"whole", [](Sprite*) {}},
        {"flipped x", [](Sprite* s) { s->setFlipX(true); }},
        {"flipped y", [](Sprite* s) { s->setFlipY(true); }},
        {"flipped both", [](Sprite* s) { s->setFlipX(true), s->setFlipY(true); }},
        {"sub-rectangle", [](Sprite* s) { s->setTextureRect(Rect(3, 2, 6, 5)); }},
        {"edge sub-rectangle", [](Sprite* s) { s->setTextureRect(Rect(8, 6, 4, 4)); }},
        {"rotated frame", [](Sprite* s) {
             s->setDisplayFrame(SpriteFrame::createWithTexture(s->getTexture(), Rect(2, 1, 8, 6), true, Point(1, 0),
                                                               Size(10, 8)));
         }},
        {"scaled up", [](Sprite* s) { s->setScale(3.3f); }},
        {"scaled down and turned", [](Sprite* s) { s->setScale(0.7f), s->setRotation(30); }},
        {"turned and scaled, flipped", [](Sprite* s) { s->setScale(2.2f), s->setRotation(-75), s->setFlipX(true); }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> frames[2];
        Texture2D* textures[2] = {own.get(), packed};
        for (int k = 0; k < 2; ++k) {
            m_scene->removeAllChildren();
            // The fractional position puts the samples between texels, so linear filtering mixes
            // neighbours and reaches the borders of the region.
            Sprite* s = spriteAt(textures[k], 31.3f, 30.6f);
            c.shape(s);
            drawFrame();
            // A copy is needed because the next drawFrame replaces m_pixels.
            frames[k] = m_pixels;
        }
        // Both differences() and pixel() read m_pixels, so the packed frame has to be there;
        // frames[0] is the reference drawn from the separate texture.
        m_pixels = frames[1];
        EXPECT_EQ(differences(frames[0]), 0) << c.name;
        // Something was drawn at all.
        EXPECT_FALSE(colorNear(pixel(31, 30), Color4B(0, 0, 0, 255), 0)) << c.name;
        // And the round trip through displayFrame keeps what is shown.
        m_scene->removeAllChildren();
        Sprite* s = spriteAt(packed, 31.3f, 30.6f);
        c.shape(s);
        Sprite* copy = Sprite::createWithSpriteFrame(s->displayFrame());
        // Flips, scale, rotation and position belong to the sprite and not to the frame, so they
        // are carried over by hand, before the scene lets go of the source sprite. One scale value
        // serves both axes, so cases in the table have to scale uniformly.
        copy->setFlipX(s->isFlipX()), copy->setFlipY(s->isFlipY());
        copy->setScale(s->getScale()), copy->setRotation(s->getRotation());
        copy->setPosition(s->getPosition());
        m_scene->removeAllChildren();
        m_scene->addChild(copy);
        drawFrame();
        EXPECT_EQ(differences(frames[1]), 0) << c.name << " through displayFrame";
    }
}

TEST_F(PackedTextureTest, SheetFramesAndFilesShareABatch) {
    FileUtils::getInstance()->addSearchPath(LB_TEST_FIXTURES);
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("render/sheet.plist"));
    SpriteFrame* a = SpriteFrameCache::getInstance()->spriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->getTexture()->getAtlasPage(), nullptr);
    Texture2D* file = cache()->addImage(writePng("green.png", 8, 8, solid(8, 8, Color4B(0, 255, 0, 255))));
    // Without a common page the file's sprite would split the batch, and the draw call count below
    // would be no test of the sheet.
    ASSERT_TRUE(file && file->getAtlasPage() == a->getTexture()->getAtlasPage());
    Sprite* fromSheet = Sprite::createWithSpriteFrameName("a.png");
    fromSheet->setPosition(Point(10, 10));
    m_scene->addChild(fromSheet);
    // The file's sprite is drawn between two from the sheet, an order that would take three draw
    // calls with separate textures.
    spriteAt(file, 40, 10);
    Sprite* rotated = Sprite::createWithSpriteFrameName("b.png");
    rotated->setPosition(Point(32, 40)); // 24..40 x 36..44: green left, blue right
    m_scene->addChild(rotated);
    drawFrame();
    EXPECT_EQ(drawCalls(), 1u);
    EXPECT_TRUE(colorNear(pixel(10, 10), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(40, 10), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(27, 40), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(37, 40), Color4B(0, 0, 255, 255)));
}

TEST_F(PackedTextureTest, NearestFilteringMovesARegionToATextureOfItsOwn) {
    const std::string path = writePng("pixelart.png", 4, 4, quadrants(4, 4));
    Texture2D* texture = cache()->addImage(path);
    ASSERT_TRUE(texture && texture->getAtlasPage());
    Sprite* s = spriteAt(texture, 32, 32);
    s->setScale(8); // 16..48: a sharp edge at 32 once filtered by nearest
    drawFrame();
    // Taken after a frame has been drawn, so the count compared below covers just the move out of
    // the page, which must not upload to a page again.
    const std::size_t uploads = AtlasPages::getInstance()->getUploadCount();
    texture->setAliasTexParameters();
    EXPECT_EQ(texture->getAtlasPage(), nullptr);
    EXPECT_FALSE(texture->isAntiAlias());
    EXPECT_EQ(texture->getPixelsWide(), 4);
    // The cache still gives the same object for the path, so sprites that point at it need no
    // change.
    EXPECT_EQ(cache()->textureForKey(path), texture);
    EXPECT_EQ(AtlasPages::getInstance()->getUploadCount(), uploads);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(17, 47), Color4B(255, 0, 0, 255), 0)); // top left
    // Columns 31 and 32 lie on either side of the edge. Tolerance 0 is possible because nearest
    // filtering takes one texel and mixes nothing.
    EXPECT_TRUE(colorNear(pixel(31, 33), Color4B(255, 0, 0, 255), 0)); // next to the edge, unblended
    EXPECT_TRUE(colorNear(pixel(32, 33), Color4B(0, 255, 0, 255), 0));
    EXPECT_TRUE(colorNear(pixel(31, 31), Color4B(0, 0, 255, 255), 0));
    EXPECT_TRUE(colorNear(pixel(47, 17), Color4B(255, 255, 255, 255), 0));
    // It survives a context loss from its file.
    ASSERT_TRUE(m_view->recreateContext());
    drawFrame();
    // An exact green right beside the edge shows that nearest filtering came back too, not just
    // the pixels.
    EXPECT_TRUE(colorNear(pixel(32, 33), Color4B(0, 255, 0, 255), 0));
}

TEST_F(PackedTextureTest, PackedSpritesSurviveARecreatedContext) {
    const std::string path = writePng("survivor.png", 12, 10, pattern(12, 10, 2));
    Texture2D* packed = cache()->addImage(path);
    ASSERT_TRUE(packed && packed->getAtlasPage());
    // At 1100 pixels this one is too wide for a page, so the test covers a packed and a separate
    // texture at once.
    Texture2D* large = cache()->addImage(writePng("large.png", 1100, 4, solid(1100, 4, Color4B(0, 0, 255, 255))));
    ASSERT_TRUE(large && !large->getAtlasPage());
    Sprite* s = spriteAt(packed, 20, 20);
    s->setScale(2.5f);
    Sprite* thin = spriteAt(large, 30, 50);
    thin->setScaleX(0.05f), thin->setScaleY(2.0f);
    drawFrame();
    const std::vector<std::uint8_t> before = m_pixels;
    ASSERT_TRUE(m_view->recreateContext());
    EXPECT_NE(packed->getName(), 0u);
    drawFrame();
    EXPECT_EQ(differences(before), 0);
    EXPECT_TRUE(colorNear(pixel(30, 50), Color4B(0, 0, 255, 255)));
}

TEST_F(PackedTextureTest, RemovedFilesGiveTheirRoomBack) {
    AtlasPages* pages = AtlasPages::getInstance();
    // Loading and dropping many screens' worth of images does not open pages for ever.
    std::size_t opened = 0;
    for (int round = 0; round < 12; ++round) {
        for (int i = 0; i < 6; ++i) {
            // The round is part of the name, so each load is a new file and not a hit in the
            // cache.
            const std::string name = "round" + std::to_string(round) + "_" + std::to_string(i) + ".png";
            ASSERT_NE(cache()->addImage(writePng(name, 400, 300 + i, solid(400, 300 + i, Color4B(9, 9, 9, 255)))), nullptr);
        }
        cache()->removeUnusedTextures();
        // Measured after the first clean-up; the other eleven rounds have to fit into the pages
        // opened by then.
        if (round == 0) opened = pages->getPageCount();
    }
    EXPECT_EQ(pages->getPageCount(), opened);
}

TEST_F(PackedTextureTest, UpdatingARegionGivesItATextureOfItsOwn) {
    Texture2D* texture = cache()->addImage(writePng("white.png", 8, 8, solid(8, 8, Color4B(255, 255, 255, 255))));
    Texture2D* neighbour = cache()->addImage(writePng("grey.png", 8, 8, solid(8, 8, Color4B(128, 128, 128, 255))));
    ASSERT_TRUE(texture && texture->getAtlasPage() && neighbour && neighbour->getAtlasPage());
    const std::vector<std::uint8_t> red = solid(4, 4, Color4B(255, 0, 0, 255));
    // 6 + 4 = 10 goes past the 8 pixel side. The refused update must also leave the texture on its
    // page.
    EXPECT_FALSE(texture->updateRegion(6, 6, 4, 4, red.data())); // not inside
    EXPECT_NE(texture->getAtlasPage(), nullptr);
    // Rows of a region count from the top, while frame pixels count from the bottom: row 0 at
    // column 4 shows up at 16..32 on both axes once scaled by 4.
    ASSERT_TRUE(texture->updateRegion(4, 0, 4, 4, red.data())); // the top-right quarter
    EXPECT_EQ(texture->getAtlasPage(), nullptr);
    spriteAt(texture, 16, 16)->setScale(4); // 0..32
    spriteAt(neighbour, 48, 48);
    drawFrame();
    EXPECT_TRUE(colorNear(pixel(28, 28), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(4, 28), Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(colorNear(pixel(28, 4), Color4B(255, 255, 255, 255)));
    // The neighbour is still drawn from the page, so its grey shows that the update didn't write
    // there.
    EXPECT_TRUE(colorNear(pixel(48, 48), Color4B(128, 128, 128, 255)));
}
