/*
 * Drives the shared texture manager and its sets against real image and sheet files, with a GL
 * context and the engine's caches behind them. A load goes from the manager to a set and from
 * there to the texture cache, and what comes back is kept in holders, while start, loaded, failed
 * and finish notices flow out to two recording delegates. Background answers are handed over only
 * as frames are stepped, so a test first queues its loads, then pumps frames, then compares the
 * recorded lines with the expected order. The manager, the caches and the file search paths are
 * shared across tests, which is why the fixture fills and empties them around each one.
 */
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "kit/resources/wrTextureHolder.h"
#include "kit/resources/wrTextureManager.h"
#include "kit/resources/wrTextureManagerDelegate.h"
#include "kit/resources/wrTextureSet.h"
#include "kit/resources/wrTextureSetDelegate.h"
#include "tests/support/GLTestFixture.h"

using namespace engine;
using namespace wrenlib;

namespace {

const std::string kDir = std::string(LB_TEST_FIXTURES) + "/extras";

// Writes every manager notice as one line.
class ManagerLog : public wrTextureManagerDelegate {
public:
    // The path is logged as it was passed in, not as it was resolved: the test reads back the
    // short name "texture_sets_replace.json" and not a full path.
    void textureSetsWereAddedFromFile(const char* path, wrTextureManager*) override {
        lines.push_back(std::string("added ") + path);
    }
    void textureSetLoadingWillBeStarted(const char* name, wrTextureManager*) override {
        lines.push_back(std::string("start ") + name);
    }
    void textureSetLoadingWasFinished(const char* name, wrTextureManager*) override {
        lines.push_back(std::string("finish ") + name);
    }
    void textureSetTextureWasNotLoaded(const char* name, const char* path, wrTextureManager*) override {
        const std::string p = path;
        // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
        // "/x/extras/missing.png" becomes "missing.png", which keeps the expected lines free of
        // the machine's directories.
        lines.push_back(std::string("failed ") + name + " " + p.substr(p.rfind('/') + 1));
    }
    std::vector<std::string> lines;
};

// Writes every set notice as one line (image file names without their directory).
class SetLog : public wrTextureSetDelegate {
public:
    void loadingWillBeStarted(wrTextureSet* set) override {
        lines.push_back(std::string("start ") + key(set));
    }
    void textureWasLoaded(String* path, wrTextureSet*) override { lines.push_back("loaded " + file(path)); }
    void loadingWasFinished(wrTextureSet* set) override {
        lines.push_back(std::string("finish ") + key(set));
    }
    void textureWasNotLoaded(String* path, wrTextureSet*) override {
        lines.push_back("failed " + file(path));
    }
    // Returned as a std::string, so that it can be joined to text and outlives the set it came
    // from.
    static std::string key(wrTextureSet* set) { return set->getInfo()->getKey(); }
    static std::string file(String* path) {
        // Uses the same npos + 1 = 0 wrap as the manager log, so a bare file name passes through
        // whole.
        return path->getString().substr(path->getString().rfind('/') + 1);
    }
    std::vector<std::string> lines;
};

}  // namespace

// Each test gets a manager already filled from texture_sets.json and a log that is empty at its
// first line. The manager keeps only a plain pointer to m_log, so that pointer has to be taken
// back before the fixture is destroyed.
class TextureManagerTest : public GLTestFixture {
protected:
    // The size is set in the constructor because GLTestFixture::SetUp runs later and must find it
    // in place. The drawing test counts on these 160 x 120 points for its sample positions.
    TextureManagerTest() {
        kWidth = 160;
        kHeight = 120;
    }
    // The order matters: the base fixture comes first, then the search path, because the set file
    // is given by its bare name and is found only through that path.
    void SetUp() override {
        GLTestFixture::SetUp();
        step();
        FileUtils::getInstance()->addSearchPath(kDir);
        manager()->setDelegate(&m_log);
        ASSERT_TRUE(manager()->addTextureSetsFromFile("texture_sets.json"));
        // Drops the "added" line from the load just above, so that expected logs begin with what
        // the test itself does.
        m_log.lines.clear();
    }
    // Loads still running are finished first, while the log, the sets and the GL context all
    // exist. The delegate is taken off next, so clearing the sets reports nothing to a log that is
    // about to go away, and the base fixture is torn down last.
    void TearDown() override {
        finishBackgroundLoads();
        manager()->setDelegate(nullptr);
        manager()->clearAllTextureSets();
        GLTestFixture::TearDown();
    }
    static wrTextureManager* manager() { return wrTextureManager::sharedTextureManager(); }
    // Steps frames until the texture cache has answered every background load.
    void finishBackgroundLoads() {
        // Answers can set off the next queued set, which raises the pending count again, so one
        // call runs the whole queue dry. The limit of 100 rounds makes a lost answer end as a
        // failed expectation instead of a hang.
        for (int i = 0; i < 100 && TextureCache::getInstance()->getPendingAsyncCount() > 0; ++i) {
            // Waits for the worker before stepping, so that a round does not use up a frame while
            // the image is still being read.
            TextureCache::getInstance()->waitForWorker();
            step();
        }
    }
    // The manager looks the set up on each call, so after a file has replaced a set this gives the
    // new one. An earlier pointer would still mean the old one.
    static wrTextureSet* set(const char* name) { return manager()->getTextureSet(name); }

    ManagerLog m_log;
};

TEST_F(TextureManagerTest, FileAddsAndReplacesSets) {
    EXPECT_TRUE(manager()->containsTextureSet("a"));
    EXPECT_TRUE(manager()->containsTextureSet("b"));
    EXPECT_FALSE(manager()->containsTextureSet("c"));
    // Asking about an unknown name is allowed and answers false; it needs no containsTextureSet
    // check in front.
    EXPECT_FALSE(manager()->isTextureSetLoaded("c"));
    EXPECT_TRUE(set("a")->getInfo()->containsTexture("icons.png"));
    // File names are compared exactly, including upper and lower case.
    EXPECT_FALSE(set("a")->getInfo()->containsTexture("Icons.png"));

    ASSERT_TRUE(manager()->addTextureSetsFromFile("texture_sets_replace.json"));
    EXPECT_EQ(m_log.lines, std::vector<std::string>{"added texture_sets_replace.json"});
    // The old entry had two images, as the loading tests show. A count of 1 means the new list
    // took its place and was not appended to it.
    EXPECT_EQ(set("a")->getInfo()->getFilenames()->count(), 1u);
    EXPECT_TRUE(set("a")->getInfo()->containsTexture("plain.png"));
    EXPECT_TRUE(manager()->containsTextureSet("b"));

    // addTextureSet never replaces.
    Array* names = Array::create();
    names->addObject(String::create("icons.png"));
    wrTextureSet* other = wrTextureSet::create(wrTextureSetInfo::create(String::create("a"), names));
    manager()->addTextureSet(other);
    // The key "a" is taken, so the set just built is dropped and the registered one stays.
    // Comparing pointers shows this, where comparing keys could not.
    EXPECT_NE(set("a"), other);
    wrTextureSet* fresh = wrTextureSet::create(wrTextureSetInfo::create(String::create("z"), nullptr));
    manager()->addTextureSet(fresh);
    EXPECT_EQ(set("z"), fresh);
    // A null name list is accepted when the info is created and reads back as an empty array, so
    // callers can count or walk it without a null check.
    EXPECT_TRUE(fresh->getInfo()->getFilenames()->empty());
    manager()->removeTextureSet("z");
    EXPECT_FALSE(manager()->containsTextureSet("z"));
}

TEST_F(TextureManagerTest, UnreadableFilesAddNothing) {
    m_log.lines.clear();
    EXPECT_FALSE(manager()->addTextureSetsFromFile("no_such_file.json"));
    // This file exists but is turned down like the missing one, and no "added" notice goes out for
    // either.
    EXPECT_FALSE(manager()->addTextureSetsFromFile("texture_sets_array.json"));
    EXPECT_TRUE(m_log.lines.empty());
    EXPECT_TRUE(manager()->addTextureSetsFromFile("texture_sets_none.json"));
    EXPECT_TRUE(manager()->parseJsonData("texture_sets_none.json"));
    EXPECT_TRUE(manager()->containsTextureSet("a"));
}

TEST_F(TextureManagerTest, SyncLoadKeepsTexturesAndRegistersSheetFrames) {
    // Guards the test's premise: if the frame were already cached, finding it later would prove
    // nothing about the load.
    ASSERT_EQ(SpriteFrameCache::getInstance()->spriteFrameByName("icon_red.png"), nullptr);
    manager()->loadTextureSetSync("a");
    // A synchronous load sends the same pair of notices as a background one, both before the call
    // returns.
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"start a", "finish a"}));
    ASSERT_TRUE(manager()->isTextureSetLoaded("a"));
    Array* holders = set("a")->getHolders();
    ASSERT_EQ(holders->count(), 2u);
    // Holders stand in the order of the set's image list, and the cast is needed because Array
    // hands out plain objects.
    auto* icons = static_cast<wrTextureHolder*>(holders->objectAtIndex(0));
    auto* plain = static_cast<wrTextureHolder*>(holders->objectAtIndex(1));
    EXPECT_EQ(icons->getTexture()->getPixelsWide(), 32);
    // An image without frames has a null list here, not an empty one, so code walking the holders
    // has to test for null.
    EXPECT_EQ(plain->getSpriteFrames(), nullptr);
    ASSERT_NE(icons->getSpriteFrames(), nullptr);
    ASSERT_EQ(icons->getSpriteFrames()->count(), 3u);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // These compare addresses: the holder refers to the very frame objects in the cache, in the
    // sheet's order, and not to copies of them.
    EXPECT_EQ(icons->getSpriteFrames()->objectAtIndex(0), frames->spriteFrameByName("icon_red.png"));
    EXPECT_EQ(icons->getSpriteFrames()->objectAtIndex(1), frames->spriteFrameByName("icon_green.png"));
    EXPECT_EQ(icons->getSpriteFrames()->objectAtIndex(2), frames->spriteFrameByName("icon_blue.png"));
    EXPECT_EQ(frames->spriteFrameByName("icon_blue.png")->getTexture(), icons->getTexture());

    // A second load does nothing; unloading lets go while the cache keeps the texture.
    EXPECT_FALSE(set("a")->loadSync());
    // Fetched while the holder still exists, since unloading empties the holder list and may
    // destroy the holder with it.
    Texture2D* texture = icons->getTexture();
    // Drained before both counts. References still waiting in the pool would otherwise be let go
    // between the two readings and hide the single one given up by the set.
    AutoreleasePool::current()->drain();
    const unsigned before = texture->retainCount();
    manager()->unloadTextureSet("a");
    AutoreleasePool::current()->drain();
    EXPECT_FALSE(manager()->isTextureSetLoaded("a"));
    EXPECT_TRUE(set("a")->getHolders()->empty());
    // Exactly one reference goes, the holder's own. The cache still has its reference, which is
    // why the texture may be asked for its count here at all.
    EXPECT_EQ(texture->retainCount(), before - 1);
    EXPECT_EQ(TextureCache::getInstance()->textureForKey(kDir + "/icons.png"), texture);
}

TEST_F(TextureManagerTest, FrameMissingAfterReadingTheSheetIsLeftOut) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile(kDir + "/icons.plist"));
    // Leaves the sheet marked as read but with a hole in its frames, the state the load below has
    // to cope with.
    frames->removeSpriteFrameByName("icon_green.png");
    // The cache does not read a sheet it already has, so the frame stays missing.
    manager()->loadTextureSetSync("a");
    auto* icons = static_cast<wrTextureHolder*>(set("a")->getHolders()->objectAtIndex(0));
    // The list closes up instead of holding a null: blue, third in the sheet, moves to index 1.
    ASSERT_EQ(icons->getSpriteFrames()->count(), 2u);
    EXPECT_EQ(icons->getSpriteFrames()->objectAtIndex(0), frames->spriteFrameByName("icon_red.png"));
    EXPECT_EQ(icons->getSpriteFrames()->objectAtIndex(1), frames->spriteFrameByName("icon_blue.png"));
}

TEST_F(TextureManagerTest, BackgroundLoadsRunOneSetAtATime) {
    SetLog setLog;
    manager()->loadTextureSetAsync("a");
    manager()->loadTextureSetAsync("b");
    EXPECT_EQ(manager()->getCurrentSet(), set("a"));
    // "a" went straight to being the current set, so only "b" is waiting. The current set is not
    // counted in the queue.
    ASSERT_EQ(manager()->getQueue()->count(), 1u);
    EXPECT_EQ(m_log.lines, std::vector<std::string>{"start a"});
    EXPECT_TRUE(manager()->isTextureSetLoaded("a"));  // marked at the start
    EXPECT_FALSE(manager()->isTextureSetLoaded("b"));
    // Both images of "a" are asked for at once; sets take turns, but the images within a set do
    // not.
    EXPECT_EQ(set("a")->getPending()->count(), 2u);
    finishBackgroundLoads();
    // "start b" comes after "finish a", so the finish of one set is what lets the next begin.
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"start a", "finish a", "start b", "finish b"}));
    EXPECT_EQ(manager()->getCurrentSet(), nullptr);
    EXPECT_TRUE(manager()->getQueue()->empty());
    EXPECT_EQ(set("a")->getHolders()->count(), 2u);
    EXPECT_TRUE(set("a")->getPending()->empty());
    EXPECT_EQ(set("b")->getHolders()->count(), 1u);
    // Sheet frames are registered on the background path too, without a separate call to the frame
    // cache.
    EXPECT_NE(SpriteFrameCache::getInstance()->spriteFrameByName("icon_red.png"), nullptr);
}

TEST_F(TextureManagerTest, SetDelegateSeesEachImageInOrder) {
    SetLog setLog;
    // Goes to the set directly and past the manager, so the notices arrive at the delegate given
    // here and the queue is not involved.
    ASSERT_TRUE(set("a")->loadAsync(&setLog));
    EXPECT_EQ(setLog.lines, std::vector<std::string>{"start a"});
    // The set is marked as loaded from the start of its load, so a second request is refused even
    // though no image has arrived yet. It sends no notice either, as the single "start a" below
    // shows.
    EXPECT_FALSE(set("a")->loadAsync(&setLog));
    finishBackgroundLoads();
    EXPECT_EQ(setLog.lines,
              (std::vector<std::string>{"start a", "loaded icons.png", "loaded plain.png", "finish a"}));
    // The delegate is forgotten once finished: a later call-back tells nobody.
    setLog.lines.clear();
    set("a")->textureWasLoaded(TextureCache::getInstance()->addImage("plain.png"));
    EXPECT_TRUE(setLog.lines.empty());
}

TEST_F(TextureManagerTest, AlreadyLoadedAndEmptySetsFinishAtOnce) {
    // Puts "b" in the loaded state first, so that its later turn in the queue has nothing left to
    // fetch.
    manager()->loadTextureSetSync("b");
    m_log.lines.clear();
    manager()->loadTextureSetAsync("a");
    manager()->loadTextureSetAsync("b");      // already loaded: finishes when its turn comes
    manager()->loadTextureSetAsync("empty");  // nothing to load
    manager()->loadTextureSetAsync("nope");   // unknown: ignored
    // "a" is current, "b" and "empty" wait, and the unknown "nope" was never queued: 2, not 3.
    EXPECT_EQ(manager()->getQueue()->count(), 2u);
    finishBackgroundLoads();
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"start a", "finish a", "start b", "finish b",
                                                     "start empty", "finish empty"}));
    // Having no images does not keep a set from counting as loaded once its turn has passed.
    EXPECT_TRUE(manager()->isTextureSetLoaded("empty"));

    // Without a load running, both finish within the call.
    m_log.lines.clear();
    manager()->loadTextureSetAsync("b");
    // No frame is stepped before this check, so both notices must have been sent inside the call.
    // Code that asks for a load has to be ready for its finish notice before the call returns.
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"start b", "finish b"}));
    EXPECT_EQ(manager()->getCurrentSet(), nullptr);
}

TEST_F(TextureManagerTest, SetQueuedWhileLoadingFinishesAtOnceLater) {
    manager()->loadTextureSetAsync("a");
    manager()->loadTextureSetAsync("a");
    // A request for the set that is loading now is queued, not dropped as a duplicate, so each
    // request gets its own pair of notices.
    EXPECT_EQ(manager()->getQueue()->count(), 1u);
    finishBackgroundLoads();
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"start a", "finish a", "start a", "finish a"}));
    // The second turn finds the set already loaded and only reports it. Fetching again would have
    // given 4 holders.
    EXPECT_EQ(set("a")->getHolders()->count(), 2u);
}

TEST_F(TextureManagerTest, FailingImageIsReportedAndTheQueueMovesOn) {
    SetLog setLog;
    manager()->loadTextureSetAsync("broken");
    manager()->loadTextureSetAsync("b");
    finishBackgroundLoads();
    // A failed image is reported between start and finish and does not hold back the finish,
    // without which "b" would wait for ever.
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"start broken", "failed broken missing.png",
                                                     "finish broken", "start b", "finish b"}));
    // Only the image that arrived gets a holder; the failed one leaves no empty entry and is taken
    // off the pending list too.
    EXPECT_EQ(set("broken")->getHolders()->count(), 1u);
    EXPECT_TRUE(set("broken")->getPending()->empty());

    // The set's own delegate hears the same.
    manager()->unloadTextureSet("broken");
    // This is accepted only because of the unload before it: even with a failed image the set
    // stays marked as loaded, and loadAsync refuses a marked set.
    ASSERT_TRUE(set("broken")->loadAsync(&setLog));
    finishBackgroundLoads();
    EXPECT_EQ(setLog.lines, (std::vector<std::string>{"start broken", "loaded plain.png",
                                                      "failed missing.png", "finish broken"}));
}

TEST_F(TextureManagerTest, ClearingUnloadsAndForgetsEverySet) {
    manager()->loadTextureSetSync("a");
    manager()->loadTextureSetSync("b");
    // Holds a reference of its own, since clearing makes the manager let go of the set and the
    // test still reads it afterwards.
    Retained<wrTextureSet> a = set("a");
    // Unloading drops the textures but keeps the sets registered, so "a" can be loaded again by
    // name. Clearing, further down, does both.
    manager()->unloadAllTextureSets();
    EXPECT_FALSE(a->isLoaded());
    EXPECT_TRUE(manager()->containsTextureSet("a"));
    manager()->loadTextureSetSync("a");
    manager()->clearAllTextureSets();
    EXPECT_FALSE(a->isLoaded());
    EXPECT_TRUE(a->getHolders()->empty());
    EXPECT_FALSE(manager()->containsTextureSet("a"));
    EXPECT_FALSE(manager()->containsTextureSet("b"));
    // Calls with unknown names do nothing.
    m_log.lines.clear();
    // The names were known a moment ago and are now ignored, without even a start notice.
    manager()->loadTextureSetSync("a");
    manager()->unloadTextureSet("a");
    EXPECT_TRUE(m_log.lines.empty());
}

TEST_F(TextureManagerTest, UnloadDuringABackgroundLoadKeepsNothingAndTheQueueMovesOn) {
    manager()->loadTextureSetAsync("a");
    manager()->loadTextureSetAsync("b");
    // This hits the set whose images are on their way. The mark goes at once, but the requests
    // already made still get their answers.
    manager()->unloadTextureSet("a");
    EXPECT_FALSE(manager()->isTextureSetLoaded("a"));
    finishBackgroundLoads();
    // "finish a" is sent although "a" was unloaded, and "b" depends on it: an unload that silenced
    // the notice would stall the queue.
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"start a", "finish a", "start b", "finish b"}));
    // What arrived after the unload is not kept: the set stays unloaded and empty.
    EXPECT_FALSE(manager()->isTextureSetLoaded("a"));
    EXPECT_TRUE(set("a")->getHolders()->empty());
    EXPECT_TRUE(set("a")->getPending()->empty());
    EXPECT_EQ(set("b")->getHolders()->count(), 1u);
}

TEST_F(TextureManagerTest, LoadAgainAfterAnUnloadDuringTheLoadKeepsEachTextureOnce) {
    // Asked again while its first load still runs: queued, then loaded afresh.
    manager()->loadTextureSetAsync("a");
    manager()->unloadTextureSet("a");
    // The unload cleared the mark, but "a" is still the current set, so this request waits. On its
    // turn the set is found unloaded and is really loaded again, unlike a repeat request with no
    // unload in between.
    manager()->loadTextureSetAsync("a");
    finishBackgroundLoads();
    EXPECT_EQ(m_log.lines, (std::vector<std::string>{"start a", "finish a", "start a", "finish a"}));
    EXPECT_TRUE(manager()->isTextureSetLoaded("a"));
    EXPECT_EQ(set("a")->getHolders()->count(), 2u);

    // Loaded synchronously while the earlier background answers are still on their way.
    manager()->unloadTextureSet("a");
    SetLog setLog;
    ASSERT_TRUE(set("a")->loadAsync(&setLog));
    set("a")->unload();
    // Accepted because the unload cleared the mark. The set now has its textures while two older
    // answers are still to come.
    ASSERT_TRUE(set("a")->loadSync());
    finishBackgroundLoads();
    // The late answers still go to the delegate of the first load, which therefore sees one
    // complete sequence.
    EXPECT_EQ(setLog.lines,
              (std::vector<std::string>{"start a", "loaded icons.png", "loaded plain.png", "finish a"}));
    EXPECT_TRUE(set("a")->isLoaded());
    // The answers bring the same two images the synchronous load has already kept, and each is
    // held once: 2, not 4.
    EXPECT_EQ(set("a")->getHolders()->count(), 2u);
}

TEST_F(TextureManagerTest, SpritesDrawFromTheFramesOfABackgroundLoad) {
    manager()->loadTextureSetAsync("a");
    finishBackgroundLoads();
    ASSERT_TRUE(manager()->isTextureSetLoaded("a"));
    struct Case {
        const char* frame;
        Color4B color;
    };
    const Case cases[] = {{"icon_red.png", Color4B(255, 0, 0, 255)},
                          {"icon_green.png", Color4B(0, 255, 0, 255)},
                          {"icon_blue.png", Color4B(0, 0, 255, 255)}};
    // Sprites stand at x = 20, 60 and 100, all at y = 60, half the height of the 120 point scene.
    float x = 20;
    for (const Case& c : cases) {
        // Finds the frame by name in the shared cache, so a null here means the background load
        // did not register it.
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(sprite, nullptr) << c.frame;
        sprite->setPosition(Point(x, 60));
        m_scene->addChild(sprite);
        x += 40;
    }
    drawFrame();
    saveFrame("texture_set_frames.png");
    // Starts again from 20, so the samples fall on the sprite centres in the same order.
    x = 20;
    for (const Case& c : cases) {
        EXPECT_TRUE(colorNear(pixel(int(x), 60), c.color)) << c.frame;
        x += 40;
    }
    // After three steps x is 140, to the right of the last sprite. Black there shows that the
    // colours above come from the sprites and do not fill the frame.
    EXPECT_TRUE(colorNear(pixel(int(x), 60), Color4B(0, 0, 0, 255)));
}
