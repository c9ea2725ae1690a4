// The game screen: its widgets, the tutorial hint, the sound toggle, the home button and the back
// key, and how the field's reports become scene changes.
#include "game/play/KrGameScene.h"

#include "engine/base/Boxed.h"
#include "engine/media/SimpleAudioEngine.h"
#include "game/navigation/KrMenuScene.h"
#include "game/navigation/KrSceneFactory.h"
#include "game/navigation/KrTransitionScene.h"
#include "game/play/KrDotNode.h"
#include "game/play/KrGameResultScene.h"
#include "game/play/KrMoveResultScene.h"
#include "game/statistics/KrStatisticsData.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrLabel.h"
#include "kit/widgets/wrSprite.h"
#include "kit/widgets/wrToggle.h"
#include "tests/game/play/GamePlayTestSupport.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using kerrow::KrGameField;
using kerrow::KrGameScene;
using kerrow::KrGlobalData;
using playtest::director;

namespace {

int count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class KrGameSceneTest : public playtest::GamePlayTest {
protected:
    // A new game screen from the factory, running (entered without a transition).
    KrGameScene* runGame() {
        auto* scene = engine::objectCast<KrGameScene>(kerrow::KrSceneFactory::create()->getScene(kerrow::KrSceneKeyGame));
        EXPECT_NE(scene, nullptr);
        if (scene == nullptr) return nullptr;
        director()->replaceScene(scene);
        step();
        EXPECT_EQ(director()->getRunningScene(), scene);
        EXPECT_NE(scene->getGameField(), nullptr);
        return scene;
    }
    // The world centre of a node built under the name.
    static engine::Point centreOfNamed(engine::Node* root, const char* name) {
        engine::Node* node = playtest::findByName(root, name);
        EXPECT_NE(node, nullptr) << name;
        if (node == nullptr) return {};
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    }
    void pressHome(KrGameScene* scene) { tap(centreOfNamed(scene, "button_home")); }
    void pressSound(KrGameScene* scene) {
        wrenlib::wrToggle* toggle = scene->getSoundToggle();
        ASSERT_NE(toggle, nullptr);
        auto* button = static_cast<engine::Node*>(toggle->getButtons()->objectAtIndex(toggle->getState()));
        const engine::Size& size = button->getContentSize();
        tap(button->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2)));
    }
    static bool showsMoveResult() { return dynamic_cast<kerrow::KrMoveResultScene*>(director()->getRunningScene()) != nullptr; }
    static bool showsMenu() { return dynamic_cast<kerrow::KrMenuScene*>(director()->getRunningScene()) != nullptr; }
    // Taps the newest ladybug, lets the move result show and leaves it again, as its button does.
    void playCorrectMove(KrGameScene* scene) {
        tapDot(scene->getGameField(), scene->getGameField()->getNewestIndex());
        step(2);
        ASSERT_TRUE(showsMoveResult());
        director()->popScene();
        step(2);
        ASSERT_EQ(director()->getRunningScene(), scene);
    }
    // Taps an older ladybug: the final animation starts.
    void tapWrong(KrGameScene* scene) {
        KrGameField* field = scene->getGameField();
        const std::vector<int> old = dotsIn(field, kerrow::KrDotNodeStateOldBug);
        ASSERT_FALSE(old.empty());
        tapDot(field, old.front());
        ASSERT_EQ(field->getState(), KrGameField::KrGameFieldStateWrongTap);
    }
    static std::size_t storedResults() {
        return KrGlobalData::getInstance()->getStatisticsData()->getResults()->count();
    }
    // The results in statistics.dat.
    std::vector<int> resultsFile() const {
        std::vector<int> results;
        const std::string text = lbtest::readFile(m_dir + "statistics.dat");
        auto* list = engine::objectCast<engine::Array>(
            wrenlib::wrKeyedArchiver::unarchiveObjectWithData(nullptr, engine::String::create(text)));
        if (list == nullptr) return results;
        for (engine::Object* element : *list) {
            if (auto* value = engine::objectCast<engine::Float>(element)) results.push_back(static_cast<int>(value->getValue()));
        }
        return results;
    }
    static int storedBest() {
        engine::UserDefault::destroyInstance(); // what is on disk
        return engine::UserDefault::getInstance()->getIntegerForKey("best_result", -1);
    }
};

TEST_F(KrGameSceneTest, TakesItsSevenNamesOfTheRightKindOnly) {
    KrGameScene* running = runGame();
    ASSERT_NE(running, nullptr);
    engine::Node* sprite = running->getFieldBackground();
    engine::Node* label = running->getHelpLabel3();
    engine::Node* toggle = running->getSoundToggle();
    auto* home = dynamic_cast<wrenlib::wrButton*>(playtest::findByName(running, "button_home"));
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getTarget(), running);
    engine::Node* plain = engine::Node::create();
    const playtest::BindCase cases[] = {
        {"game_field_background", label, false}, {"help_arrow", toggle, false}, {"help_cloud", plain, false},
        {"label_help2", sprite, false},          {"label_help3", nullptr, false}, {"toggle_button_sound", home, false},
        {"button_home", sprite, false},          {"label_result", label, false},  {nullptr, label, false},
        {"game_field_background", sprite, true}, {"help_arrow", sprite, true},    {"help_cloud", sprite, true},
        {"label_help2", label, true},            {"label_help3", label, true},    {"toggle_button_sound", toggle, true},
        {"button_home", home, true},
    };
    KrGameScene* other = KrGameScene::create();
    ASSERT_NE(other, nullptr);
    playtest::expectBinds(other, cases);
    EXPECT_EQ(other->getFieldBackground(), sprite);
    EXPECT_EQ(other->getHelpArrow(), sprite);
    EXPECT_EQ(other->getHelpLabel2(), label);
    EXPECT_EQ(other->getSoundToggle(), toggle);
    EXPECT_EQ(home->getTarget(), other);
    home->setTarget(running);
}

TEST_F(KrGameSceneTest, SetsTheFieldInTheMiddleOfItsBackgroundAndStartsTheFirstMove) {
    KrGameScene* scene = runGame();
    ASSERT_NE(scene, nullptr);
    KrGameField* field = scene->getGameField();
    wrenlib::wrSprite* background = scene->getFieldBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(field->getParent(), background);
    EXPECT_EQ(field->getDelegate(), static_cast<kerrow::KrGameFieldDelegate*>(scene));
    EXPECT_EQ(field->getPosition(), engine::Point(background->getContentSize().width / 2, background->getContentSize().height / 2));
    const engine::Point middle = background->convertToWorldSpace(field->getPosition());
    const engine::Point between = (centreOf(field, 44) + centreOf(field, 55)) * 0.5f;
    EXPECT_TRUE(between.fuzzyEquals(middle, 0.01f));
    EXPECT_EQ(field->getState(), KrGameField::KrGameFieldStateWaiting);
    EXPECT_EQ(kerrow::KrSoundManager::getInstance()->getDelegate(), static_cast<kerrow::KrSoundManagerDelegate*>(scene));
    // The second hint label ends 30 points left of where the third begins.
    wrenlib::wrLabel* two = scene->getHelpLabel2();
    wrenlib::wrLabel* three = scene->getHelpLabel3();
    ASSERT_NE(two, nullptr);
    ASSERT_NE(three, nullptr);
    EXPECT_FLOAT_EQ(two->getPositionY(), three->getPositionY());
    EXPECT_FLOAT_EQ(two->getPositionX(), three->getPositionX() - three->getContentSize().width - 30);
    EXPECT_NEAR(three->boundingBox().getMinX() - two->boundingBox().getMaxX(), 30.0f, 0.01f);
}

// The hint shows, its arrow turned, during the very first move ever played; after the first
// move result it is gone, and later games never show it.
TEST_F(KrGameSceneTest, TheFirstMoveOfTheFirstGameShowsTheHint) {
    ASSERT_TRUE(KrGlobalData::getIsTutorial());
    KrGameScene* first = runGame();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getHelpArrow(), nullptr);
    ASSERT_NE(first->getHelpCloud(), nullptr);
    EXPECT_EQ(first->getGameField()->getNewestIndex(), 52);
    EXPECT_TRUE(first->getHelpArrow()->isVisible());
    EXPECT_TRUE(first->getHelpCloud()->isVisible());
    EXPECT_FLOAT_EQ(first->getHelpArrow()->getRotation(), 30.0f);
    EXPECT_FALSE(KrGlobalData::getIsTutorial());
    engine::UserDefault::destroyInstance();
    EXPECT_FALSE(KrGlobalData::getIsTutorial()) << "cleared for good";

    playCorrectMove(first);
    EXPECT_FALSE(first->getHelpArrow()->isVisible());
    EXPECT_FALSE(first->getHelpCloud()->isVisible());

    KrGameScene* later = runGame();
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(later->getHelpArrow()->isVisible());
    EXPECT_FALSE(later->getHelpCloud()->isVisible());
    EXPECT_FLOAT_EQ(later->getHelpArrow()->getRotation(), 0.0f);
}

TEST_F(KrGameSceneTest, TheSoundToggleSwitchesTheSoundAndClicksOnlyWhenItIsOn) {
    struct Case {
        bool soundOn;
        unsigned shown;
        bool logged;
        int clicks;
    };
    const Case cases[] = {{true, 1, true, 0}, {false, 0, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soundOn);
        kerrow::KrSoundManager::getInstance()->stopBackgroundMusic();
        KrGlobalData::setSoundOn(c.soundOn);
        kerrow::KrSoundManager::getInstance()->playBackgroundMusic(true);
        KrGameScene* scene = runGame();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getSoundToggle()->getState(), c.shown);
        lbtest::host::clearJournal();
        takeEffects();
        pressSound(scene);
        EXPECT_EQ(scene->getSoundToggle()->getState(), 1 - c.shown);
        EXPECT_EQ(KrGlobalData::getSoundOn(), !c.soundOn);
        engine::UserDefault::destroyInstance();
        EXPECT_EQ(KrGlobalData::getSoundOn(), !c.soundOn) << "stored";
        EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying(), !c.soundOn);
        EXPECT_EQ(count(lbtest::host::journal(), R"(wrFlurry.logEvent("sound_turned_off"))"), c.logged ? 1 : 0);
        EXPECT_EQ(count(takeEffects(), "button"), c.clicks);
    }
}

TEST_F(KrGameSceneTest, AnOutsideAudioPlayerSwitchesTheToggleOff) {
    KrGameScene* scene = runGame();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getSoundToggle()->getState(), 1u);
    lbtest::host::answerBoolean("wrAudioPlayer", "isActive", true);
    kerrow::KrSoundManager::getInstance()->applicationDidBecomeActive();
    EXPECT_EQ(scene->getSoundToggle()->getState(), 0u);
    EXPECT_FALSE(KrGlobalData::getSoundOn());
}

TEST_F(KrGameSceneTest, TheHomeButtonLeavesForTheMenu) {
    KrGameScene* scene = runGame();
    ASSERT_NE(scene, nullptr);
    lbtest::host::clearJournal();
    takeEffects();
    pressHome(scene);
    EXPECT_TRUE(scene->isInterrupted());
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"button"});
    EXPECT_EQ(count(lbtest::host::journal(), R"(wrFlurry.logEvent("game_interrupted"))"), 1);
    advance(0.5f);
    EXPECT_TRUE(showsMenu());
}

// Between the last correct tap of a move and the move result the home button does nothing.
TEST_F(KrGameSceneTest, HomeDoesNothingWhileTheMoveResultIsOnItsWay) {
    KrGameScene* scene = runGame();
    ASSERT_NE(scene, nullptr);
    lbtest::host::clearJournal();
    tapDot(scene->getGameField(), scene->getGameField()->getNewestIndex());
    EXPECT_TRUE(KrGlobalData::getInstance()->getGameBugClicked());
    takeEffects();
    pressHome(scene);
    EXPECT_FALSE(scene->isInterrupted());
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_EQ(count(lbtest::host::journal(), R"(wrFlurry.logEvent("game_interrupted"))"), 0);
    // A second report of the same move pushes nothing more.
    scene->onMoveFinished();
    step(2);
    EXPECT_TRUE(showsMoveResult());
    EXPECT_EQ(director()->getSceneCount(), 2u);
    advance(0.5f);
    EXPECT_TRUE(showsMoveResult());
}

// Whatever the last game left behind, a new game starts with its scene changes free: the move
// result comes and the home button works.
TEST_F(KrGameSceneTest, ANewGameStartsWithTheSceneChangeFlagClear) {
    for (bool home : {false, true}) {
        SCOPED_TRACE(home ? "home" : "move");
        KrGlobalData::getInstance()->setGameBugClicked(true);
        KrGameScene* scene = runGame();
        ASSERT_NE(scene, nullptr);
        EXPECT_FALSE(KrGlobalData::getInstance()->getGameBugClicked());
        if (home) {
            pressHome(scene);
            advance(0.5f);
            EXPECT_TRUE(showsMenu());
        } else {
            tapDot(scene->getGameField(), scene->getGameField()->getNewestIndex());
            step(2);
            EXPECT_TRUE(showsMoveResult());
        }
    }
}

// The final animation locks the scene's widgets; the back key still leaves for the menu.
TEST_F(KrGameSceneTest, TheFinalAnimationLocksTheWidgetsButNotTheBackKey) {
    KrGameScene* scene = runGame();
    ASSERT_NE(scene, nullptr);
    KrGlobalData::getInstance()->setIsTutorial(false);
    playCorrectMove(scene);
    tapWrong(scene);
    EXPECT_TRUE(scene->getLocked());
    lbtest::host::clearJournal();
    takeEffects();
    pressHome(scene);
    pressSound(scene);
    EXPECT_FALSE(scene->isInterrupted());
    EXPECT_EQ(scene->getSoundToggle()->getState(), 1u);
    EXPECT_TRUE(KrGlobalData::getSoundOn());
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_TRUE(lbtest::host::journal().empty());
    EXPECT_TRUE(scene->onBackPressed());
    advance(0.5f);
    EXPECT_TRUE(showsMenu());
}

// A game screen that records the scene changes it asks for.
class RecordingGameScene : public KrGameScene {
public:
    static RecordingGameScene* create() {
        auto* scene = new RecordingGameScene();
        if (!scene->init()) {
            scene->release();
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    void replaceScene(kerrow::KrSceneKey key) override {
        keys.push_back(key);
        guarded.push_back(KrGlobalData::getInstance()->getGameBugClicked());
        KrGameScene::replaceScene(key);
    }
    std::vector<kerrow::KrSceneKey> keys;
    // Whether the game-bug-clicked flag was set at each request.
    std::vector<bool> guarded;
};

// The field's end of a game: the game result is asked for once the final animation is over,
// unless the player has left by then.
TEST_F(KrGameSceneTest, TheEndOfTheGameOpensTheResultUnlessThePlayerHasLeft) {
    struct Case {
        const char* what;
        bool home;
        std::vector<kerrow::KrSceneKey> keys;
    };
    const Case cases[] = {{"played to the end", false, {kerrow::KrSceneKeyGameResult}},
                          {"home pressed during the blink", true, {kerrow::KrSceneKeyMenu}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KrGlobalData::getInstance()->setGameBugClicked(false);
        // Kept past the change it asks for.
        engine::Retained<RecordingGameScene> held(RecordingGameScene::create());
        RecordingGameScene* scene = held.get();
        ASSERT_NE(scene, nullptr);
        director()->replaceScene(scene);
        step();
        playCorrectMove(scene);
        tapWrong(scene);
        advance(1.0f);
        if (c.home) scene->onHomeButtonClicked(nullptr);
        int frames = 0;
        for (; frames < 60 && scene->keys.empty(); ++frames) step();
        EXPECT_EQ(scene->keys, c.keys);
        if (!c.home) {
            EXPECT_NEAR(frames, 30, 1) << "1.5 s after the wrong tap";
            EXPECT_EQ(scene->guarded, std::vector<bool>{true}) << "until the result screen enters";
        }
        advance(1.0f);
        EXPECT_EQ(scene->keys, c.keys) << "once";
        if (c.home) {
            EXPECT_TRUE(showsMenu());
        } else {
            EXPECT_NE(dynamic_cast<kerrow::KrGameResultScene*>(director()->getRunningScene()), nullptr);
            EXPECT_FALSE(KrGlobalData::getInstance()->getGameBugClicked());
        }
    }
}

// The back key during the final animation goes to the menu; the result of the game, which no
// result screen will store, is stored once. When the result screen has been asked for (it
// stores the result itself), the back key stores nothing more.
TEST_F(KrGameSceneTest, TheBackKeyDuringTheBlinkStoresTheResultOnce) {
    KrGameScene* scene = runGame();
    ASSERT_NE(scene, nullptr);
    KrGlobalData::getInstance()->setIsTutorial(false);
    const int best = KrGlobalData::getInstance()->getMaxResult();
    // A new best where that is quick to play, so that the stored best shows this game.
    const int result = best < 5 ? best + 1 : 3;
    for (int move = 0; move < result; ++move) {
        playCorrectMove(scene);
        if (HasFatalFailure()) return;
    }
    tapWrong(scene);
    advance(0.5f);
    const std::size_t before = storedResults();
    EXPECT_TRUE(scene->onBackPressed());
    EXPECT_EQ(storedResults(), before + 1);
    // Past the end of the final animation and the slide: nothing more is stored or opened.
    advance(2.0f);
    EXPECT_TRUE(showsMenu());
    EXPECT_EQ(storedResults(), before + 1);
    const std::vector<int> file = resultsFile();
    ASSERT_EQ(file.size(), before + 1);
    EXPECT_EQ(file.back(), result);
    EXPECT_EQ(storedBest(), std::max(best, result));
    EXPECT_EQ(KrGlobalData::getInstance()->getMaxResult(), std::max(best, result));

    // Played to the end this time: the back key right after the request adds nothing to what
    // the result screen stores.
    engine::Retained<RecordingGameScene> next(RecordingGameScene::create()); // kept past its change
    ASSERT_NE(next, nullptr);
    director()->replaceScene(next.get());
    step();
    playCorrectMove(next.get());
    tapWrong(next.get());
    const std::size_t played = storedResults();
    for (int frames = 0; frames < 120 && next->keys.empty(); ++frames) step();
    ASSERT_EQ(next->keys, std::vector<kerrow::KrSceneKey>{kerrow::KrSceneKeyGameResult});
    EXPECT_EQ(storedResults(), played + 1) << "by the result screen";
    next->onBackPressed();
    advance(1.0f);
    EXPECT_EQ(storedResults(), played + 1);
    EXPECT_EQ(resultsFile().size(), played + 1);
}

} // namespace
