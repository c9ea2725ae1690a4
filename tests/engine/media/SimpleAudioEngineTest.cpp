/*
 * Drives the audio engine through playing, pausing, stopping, preloading and shutting down, and
 * checks each step through its query methods. The fixture writes four small sound files to a
 * scratch folder and makes that folder the search path, so the tests can use bare file names. The
 * engine is a singleton that outlives a single test, so the fixture ends it after each one.
 * Volumes are the exception: they survive that shutdown, and the test that changes them sets them
 * back itself.
 */
#include "engine/data/FileUtils.h"
#include "engine/media/SimpleAudioEngine.h"
#include "tests/support/TestWav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

using namespace engine;

namespace {

class SimpleAudioEngineTest : public testing::Test {
protected:
    void SetUp() override {
        dir = FileUtils::getInstance()->getWritablePath() + "sounds/";
        FileUtils::getInstance()->createDirectory(dir);
        // The files are written before any test asks for them by name; each name resolves to dir +
        // name, which the path checks rely on.
        lbtest::writeWav(dir + "music.wav", 0.5, 220);
        lbtest::writeWav(dir + "other.wav", 0.5, 330);
        lbtest::writeWav(dir + "click.wav", 0.2, 880);
        lbtest::writeWav(dir + "pop.wav", 0.2, 660);
        FileUtils::getInstance()->setSearchPaths({dir});
        audio = SimpleAudioEngine::getInstance();
    }
    void TearDown() override {
        // Without this, music or looping effects of one test would still be counted in the next.
        SimpleAudioEngine::end();
        FileUtils::getInstance()->reset();
    }

    std::string dir;
    SimpleAudioEngine* audio = nullptr;
};

} // namespace

TEST_F(SimpleAudioEngineTest, MusicPlaysPausesStopsAndReleases) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("music.wav", true);
    // Fatal on failure, because the playing checks below mean nothing without an open device.
    ASSERT_TRUE(audio->isAudioOpen()) << "the dummy audio driver must open";
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusicPath(), dir + "music.wav");

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // A pause keeps the music current, unlike a stop, which clears this path.
    EXPECT_EQ(audio->currentMusicPath(), dir + "music.wav");
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // The argument decides whether the file is released too: false clears only the current path,
    // true also the loaded one.
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusicPath(), "");
    EXPECT_EQ(audio->loadedMusicPath(), dir + "music.wav") << "kept for the next play";

    audio->playBackgroundMusic("music.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->loadedMusicPath(), "");
}

TEST_F(SimpleAudioEngineTest, NewMusicReplacesTheOldAndMissingFilesPlayNothing) {
    audio->playBackgroundMusic("music.wav", true);
    audio->playBackgroundMusic("other.wav", true);
    EXPECT_EQ(audio->currentMusicPath(), dir + "other.wav");
    audio->stopBackgroundMusic(true);

    audio->playBackgroundMusic("missing.wav", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // 0 is the id of an effect that did not start; effects that did start get other values.
    EXPECT_EQ(audio->playEffect("missing.wav"), 0u);
    EXPECT_EQ(audio->playingEffectCount(), 0);
    // A stop or pause without music is harmless.
    audio->pauseBackgroundMusic();
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // Preloading fills the loaded path without starting anything.
    audio->preloadBackgroundMusic("music.wav");
    EXPECT_EQ(audio->loadedMusicPath(), dir + "music.wav");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, EffectsGetDistinctIdsAndAreCountedUntilStopped) {
    // All three loop, so none can run out by itself before it is counted.
    const unsigned a = audio->playEffect("click.wav", true);
    const unsigned b = audio->playEffect("pop.wav", true);
    const unsigned c = audio->playEffect("click.wav", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(audio->playingEffectCount(), 3);
    EXPECT_EQ(audio->loadedEffectCount(), 2u) << "the same file is loaded once";

    audio->stopEffect(b);
    EXPECT_FALSE(audio->isEffectPlaying(b));
    EXPECT_TRUE(audio->isEffectPlaying(a));
    EXPECT_EQ(audio->playingEffectCount(), 2);
    audio->stopEffect(b); // already stopped
    // An id that was not handed out here has to be ignored just like one already stopped.
    audio->stopEffect(12345);
    EXPECT_EQ(audio->playingEffectCount(), 2);

    // Unloading stops the file's playing instances.
    audio->unloadEffect("click.wav");
    // Both remaining instances, a and c, came from click.wav, so the count drops from 2 to 0. Only
    // pop.wav stays loaded.
    EXPECT_EQ(audio->playingEffectCount(), 0);
    EXPECT_EQ(audio->loadedEffectCount(), 1u);

    audio->playEffect("pop.wav", true);
    audio->playEffect("pop.wav", true);
    audio->pauseAllEffects();
    EXPECT_EQ(audio->playingEffectCount(), 2) << "paused effects still count";
    audio->resumeAllEffects();
    audio->stopAllEffects();
    EXPECT_EQ(audio->playingEffectCount(), 0);

    audio->preloadEffect("click.wav");
    EXPECT_EQ(audio->loadedEffectCount(), 2u);
}

TEST_F(SimpleAudioEngineTest, EndShutsDownAndTheNextUseStartsAgain) {
    audio->playBackgroundMusic("music.wav", true);
    audio->playEffect("click.wav", true);
    SimpleAudioEngine::end();
    // The pointer taken in SetUp is used again after end(), so shutting down must leave the object
    // usable and only drop the device, the sounds and the music.
    EXPECT_FALSE(audio->isAudioOpen());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playingEffectCount(), 0);
    EXPECT_EQ(audio->loadedEffectCount(), 0u);
    EXPECT_EQ(audio->loadedMusicPath(), "");
    SimpleAudioEngine::end(); // twice is harmless

    // No explicit restart is called: playing reopens the device and loads the file again.
    EXPECT_NE(audio->playEffect("click.wav", true), 0u);
    EXPECT_TRUE(audio->isAudioOpen());
    audio->playBackgroundMusic("music.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, VolumesAreClampedAndSurviveReopening) {
    audio->setBackgroundMusicVolume(0.25f);
    // Values outside 0 to 1 are pulled to the nearer end: 3 becomes 1 and -1 becomes 0.
    audio->setEffectsVolume(3.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    audio->setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    SimpleAudioEngine::end();
    // Reopens the audio, so the check that follows reads the volume after a full shutdown and
    // restart.
    audio->playEffect("click.wav");
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
    // TearDown's end() keeps the volumes, so they are put back to full by hand for the tests that
    // follow.
    audio->setBackgroundMusicVolume(1);
    audio->setEffectsVolume(1);
}
