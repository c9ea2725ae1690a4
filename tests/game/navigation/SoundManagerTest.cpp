// The sound manager against the real audio engine (SDL's dummy driver) and the user-defaults
// store: the sound flag, the music across focus changes, effects by name.
#include "engine/base/AutoreleasePool.h"
#include "engine/data/UserDefault.h"
#include "engine/media/SimpleAudioEngine.h"
#include "game/navigation/KrSoundManager.h"
#include "game/play/KrGlobalData.h"
#include "tests/support/GameScreenTest.h"
#include "tests/support/TestJvm.h"
#include "tests/support/TestPackage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace kerrow;

namespace {

// Compares just the tail, so a test need not know which directory stands before it. The size check
// comes first because the subtraction is unsigned: with a text shorter than the ending it would
// wrap around to a huge position and make compare throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class SoundManagerTest : public testing::Test {
protected:
    // The package must be written before loadConfig can read its sounds.json. The manager, the
    // sound flag and the audio engine outlive a test, so they are put into one known state here:
    // sound on, no music.
    void SetUp() override {
        gametest::writeGamePackage(m_package);
        engine::FileUtils::getInstance()->addSearchPath(m_package.root(), true);
        ASSERT_TRUE(manager()->loadConfig(m_package.path("sounds.json").c_str()));
        KrGlobalData::setSoundOn(true);
        manager()->stopBackgroundMusic();
    }
    void TearDown() override {
        manager()->stopBackgroundMusic();
        KrGlobalData::setSoundOn(true);
        engine::FileUtils::getInstance()->reset();
    }
    static KrSoundManager* manager() { return KrSoundManager::getInstance(); }
    static engine::SimpleAudioEngine* audio() { return engine::SimpleAudioEngine::getInstance(); }
    // A shut-down engine counts as silent: the open check comes first, so a closed engine is not
    // asked about its music.
    static bool musicPlaying() { return audio()->isAudioOpen() && audio()->isBackgroundMusicPlaying(); }

    engine::AutoreleasePoolScope m_pool;
    kittest::TestPackage m_package;
};

TEST_F(SoundManagerTest, ReadsAnObjectOfNamesAndSkipsValuesThatAreNoFiles) {
    EXPECT_TRUE(endsWith(manager()->getSoundPath("button"), "sounds/button.wav"));
    EXPECT_EQ(manager()->getSoundPath("volume"), nullptr) << "a number is no file";
    EXPECT_EQ(manager()->getSoundPath("nothing"), nullptr);
    EXPECT_EQ(manager()->getSoundPath(nullptr), nullptr);

    struct Case {
        const char* what;
        const char* text; // null: no file
    };
    const Case refused[] = {{"Missing", nullptr}, {"Empty", "{}"}, {"Array", R"(["a.wav"])"}, {"Broken", "{\"a\": "}};
    // A refused file must leave the map loaded in SetUp in force, so "button" still resolves after
    // every row. A null text writes nothing and passes a path with no file behind it.
    for (const Case& c : refused) {
        const std::string path = c.text != nullptr ? m_package.write(std::string(c.what) + ".json", c.text)
                                                   : m_package.path("missing.json");
        EXPECT_FALSE(manager()->loadConfig(path.c_str())) << c.what;
        EXPECT_TRUE(endsWith(manager()->getSoundPath("button"), "sounds/button.wav")) << c.what << ": the map changed";
    }
    EXPECT_FALSE(manager()->loadConfig(nullptr));

    // A new configuration replaces the whole map.
    ASSERT_TRUE(manager()->loadConfig(m_package.write("other.json", R"({"button": "b.wav", "x": true})").c_str()));
    EXPECT_STREQ(manager()->getSoundPath("button"), "b.wav");
    EXPECT_EQ(manager()->getSoundPath("background"), nullptr);
    EXPECT_EQ(manager()->getSoundPath("x"), nullptr);
}

TEST_F(SoundManagerTest, WithTheFlagOffNothingPlays) {
    KrGlobalData::setSoundOn(false);
    manager()->playBackgroundMusic(true);
    manager()->playEffect("button");
    manager()->playRandomEffect("tap_ladybug", 6);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(audio()->playingEffectCount(), 0);
    // No loaded file means the flag is tested before an effect is read in, not just before it
    // sounds.
    EXPECT_EQ(audio()->loadedEffectCount(), 0u);
}

TEST_F(SoundManagerTest, SwitchingTheFlagStoresItAndStartsOrStopsTheMusic) {
    // setEnabled does nothing when the value is unchanged, as the end of this test shows, so the
    // flag has to be off for the next call to be a real switch.
    KrGlobalData::setSoundOn(false);
    manager()->setEnabled(true);
    // The default passed is the opposite of the expected value, here and after switching off, so a
    // key that was not stored fails the check.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("is_sound_on", false));
    EXPECT_TRUE(manager()->getEnabled());
    ASSERT_TRUE(musicPlaying());
    EXPECT_TRUE(endsWith(audio()->currentMusicPath(), "sounds/background.wav"));

    manager()->setEnabled(false);
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("is_sound_on", true));
    EXPECT_FALSE(musicPlaying());
    EXPECT_FALSE(audio()->isAudioOpen()) << "switching off shuts the audio engine down";

    // Unchanged: nothing happens, not even to music that plays by other means.
    audio()->playBackgroundMusic(m_package.path("sounds/button.wav"), true);
    // The flag is already off, so this call must return before the stop and shutdown that a real
    // switch performs.
    manager()->setEnabled(false);
    EXPECT_TRUE(musicPlaying());
}

TEST_F(SoundManagerTest, AFocusLossStopsTheMusicAndTheNextGainStartsItAgain) {
    manager()->playBackgroundMusic(true);
    ASSERT_TRUE(musicPlaying());
    manager()->applicationWillResignActive();
    EXPECT_FALSE(musicPlaying());
    EXPECT_TRUE(manager()->getEnabled()) << "the flag stays on";
    manager()->applicationDidBecomeActive();
    EXPECT_TRUE(musicPlaying());
    // The engine's background and foreground leave the music alone.
    manager()->applicationDidEnterBackground();
    manager()->applicationWillEnterForeground();
    EXPECT_TRUE(musicPlaying());
}

TEST_F(SoundManagerTest, EffectsPlayOnceByName) {
    manager()->playEffect("button");
    EXPECT_EQ(audio()->playingEffectCount(), 1);
    manager()->playEffect("nothing");
    manager()->playEffect(nullptr);
    // The unknown name and the null one are both dropped, which leaves the one effect from the
    // first call.
    EXPECT_EQ(audio()->playingEffectCount(), 1);
}

// Only "tap_ladybug0" to "tap_ladybug5" ever play: "tap_ladybug6" is configured too, and the
// six names all come up in a few hundred draws.
TEST_F(SoundManagerTest, ARandomEffectIsTheNameAndADigitBelowTheCount) {
    ASSERT_TRUE(manager()->loadConfig(m_package
                                          .write("taps.json", R"({"tap_ladybug": "sounds/tap_wrong.wav",
        "tap_ladybug0": "sounds/tap0.wav", "tap_ladybug1": "sounds/tap1.wav", "tap_ladybug2": "sounds/tap2.wav",
        "tap_ladybug3": "sounds/tap3.wav", "tap_ladybug4": "sounds/tap4.wav", "tap_ladybug5": "sounds/tap5.wav",
        "tap_ladybug6": "sounds/button.wav", "tap_ladybug10": "sounds/background.wav"})")
                                          .c_str()));
    srand48(7);
    // The six valid names have a file each, so the loaded count tells which names came up: fewer
    // than 6 means a digit was missed, more means the bare name, 6 or 10 was used. One given name
    // is missed by all 300 draws with a chance of (5/6)^300, practically zero.
    for (int i = 0; i < 300; ++i) manager()->playRandomEffect("tap_ladybug", 6);
    EXPECT_EQ(audio()->loadedEffectCount(), 6u);
    // No count gives nothing to choose from.
    manager()->playRandomEffect("tap_ladybug", 0);
    manager()->playRandomEffect("tap_ladybug", -3);
    manager()->playRandomEffect(nullptr, 6);
    EXPECT_EQ(audio()->loadedEffectCount(), 6u);
}

// Records what the manager tells it.
class ProbeDelegate : public KrSoundManagerDelegate {
public:
    void onDisabledByAudioPlayer(KrSoundManager* manager) override {
        ++told;
        // Read inside the call, because afterwards the order of the flag change and the report
        // could no longer be told.
        soundOnWhenTold = manager->getEnabled();
    }
    int told = 0;
    bool soundOnWhenTold = true;
};

// Another audio player of the device: at a focus gain the game switches its sound off for good
// (stored), tells the screen with the toggle, and starts no music.
TEST_F(SoundManagerTest, AnOutsideAudioPlayerAtFocusGainSwitchesTheSoundOff) {
    struct Case {
        bool playerActive;
        bool withDelegate;
        bool soundAfter;
        bool music;
        int told;
    };
    // With a player active the sound goes off whether or not a delegate is set, and a missing
    // delegate is simply not told. With none active the flag stays on, the music starts and the
    // delegate hears nothing.
    const Case cases[] = {{true, true, false, false, 1}, {true, false, false, false, 0}, {false, true, true, true, 0}};
    ASSERT_NE(lbtest::jvm(), nullptr);
    for (const Case& c : cases) {
        lbtest::host::reset();
        lbtest::host::answerBoolean("wrAudioPlayer", "isActive", c.playerActive);
        // The case before may have left the flag off, and the last row expects music, which needs
        // it on.
        KrGlobalData::setSoundOn(true);
        ProbeDelegate probe;
        manager()->setDelegate(c.withDelegate ? &probe : nullptr);
        manager()->applicationDidBecomeActive();
        // The manager is a singleton and the probe a local of this loop, so the pointer must be
        // cleared before the probe is destroyed.
        manager()->setDelegate(nullptr);
        EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey("is_sound_on", true), c.soundAfter) << c.playerActive;
        EXPECT_EQ(musicPlaying(), c.music) << c.playerActive;
        EXPECT_EQ(probe.told, c.told) << c.playerActive;
        if (c.told > 0) {
            EXPECT_FALSE(probe.soundOnWhenTold) << "told after the flag changed";
        }
        manager()->stopBackgroundMusic();
    }
    EXPECT_FALSE(manager()->checkAudioPlayer()) << "the last answer was: not active";
}

} // namespace
