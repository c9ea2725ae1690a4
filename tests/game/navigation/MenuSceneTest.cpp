// The main menu: its labels, the sound toggle, the buttons, the quit confirmation (through the
// scripted host's dialogs) and the sound manager's delegate across scene changes.
#include "engine/base/String.h"
#include "engine/media/SimpleAudioEngine.h"
#include "engine/scene/Director.h"
#include "game/navigation/KrMenuScene.h"
#include "game/navigation/KrSoundManager.h"
#include "game/play/KrGameScene.h"
#include "game/play/KrGlobalData.h"
#include "game/statistics/KrStatisticsScene.h"
#include "kit/services/wrAlertView.h"
#include "kit/services/wrAlertViewImpl.h"
#include "kit/services/wrApplication.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrLabel.h"
#include "kit/widgets/wrToggle.h"
#include "tests/support/GameScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace kerrow;

namespace {

engine::Director* director() { return engine::Director::getInstance(); }

// The application object as far as the menu needs it: it records the way out.
class ProbeApplication : public wrenlib::wrApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void applicationWillResignActive() override {}
    void applicationDidBecomeActive() override {}
    bool onBackPressed() override { return true; }
    // Only counts, so a test can go on after the menu has asked to quit.
    void exit() override { ++exits; }
    int exits = 0;
};

std::string text(wrenlib::wrLabel* label) {
    engine::String* t = label != nullptr ? label->getText() : nullptr;
    return t != nullptr ? t->getString() : "<none>";
}

// Collects buttons depth first, a parent before its children. A toggle is skipped with its whole
// subtree, because it has buttons of its own for its states and those would upset the count and
// the indexes the tests use.
void collectButtons(engine::Node* node, std::vector<wrenlib::wrButton*>& out) {
    if (dynamic_cast<wrenlib::wrToggle*>(node) != nullptr) return;
    if (auto* button = dynamic_cast<wrenlib::wrButton*>(node)) out.push_back(button);
    if (engine::Array* children = node->getChildren()) {
        for (engine::Object* child : *children) collectButtons(static_cast<engine::Node*>(child), out);
    }
}

// Names of the alert helper's methods in the order they were called. The prefix with its dot is 18
// characters long, so in "wrAlertViewHelper.showAlertView(" the bracket is at 31 and the 13
// characters between are kept.
std::vector<std::string> alertCalls() {
    std::vector<std::string> lines;
    for (const std::string& line : lbtest::host::journal()) {
        if (line.rfind("wrAlertViewHelper.", 0) == 0) lines.push_back(line.substr(18, line.find('(') - 18));
    }
    return lines;
}

class MenuSceneTest : public gametest::GameScreenTest {
protected:
    void SetUp() override {
        gametest::GameScreenTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // checked before going on.
        if (HasFatalFailure()) return;
        lbtest::host::answerString("wrAlertViewHelper", "createAlertView", "alert");
        // Gives the host the native callback for alert buttons. The signature "(JI)V" takes a long
        // and an int, the handle and the button index, and returns nothing.
        ASSERT_TRUE(lbtest::registerNatives(
            "com/wrenlib/wrAlertViewHelper",
            {{const_cast<char*>("onButtonClicked"), const_cast<char*>("(JI)V"),
              reinterpret_cast<void*>(&Java_com_wrenlib_wrAlertViewHelper_onButtonClicked)}}));
        ASSERT_TRUE(KrSoundManager::getInstance()->loadConfig(m_package->path("sounds.json").c_str()));
        // The flag is set through a static function and outlasts a menu, and some tests leave it
        // off; each test therefore starts with sound on, and TearDown restores it.
        KrGlobalData::setSoundOn(true);
    }
    void TearDown() override {
        KrSoundManager::getInstance()->stopBackgroundMusic();
        KrGlobalData::setSoundOn(true);
        gametest::GameScreenTest::TearDown();
    }

    KrMenuScene* runMenu() {
        KrMenuScene* menu = KrMenuScene::create();
        EXPECT_NE(menu, nullptr);
        director()->replaceScene(menu);
        // The replacement takes effect in the frame run here, so the menu is the running scene
        // only after it.
        step();
        EXPECT_EQ(director()->getRunningScene(), menu);
        return menu;
    }
    // Runs 60 frames of 1/60 s, one second in all. The slide between screens takes 0.3 s, about 18
    // frames, so it is over well before the end.
    static void settle() {
        for (int i = 0; i < 60; ++i) director()->mainLoop(1.0f / 60.0f);
    }

    // A member of the fixture, so it exists before SetUp and until after TearDown, and its exit
    // count starts at 0 in each test.
    ProbeApplication m_application;
};

TEST_F(MenuSceneTest, TakesItsFiveNamesOfTheRightKindOnly) {
    KrMenuScene* menu = runMenu();
    engine::Node* label = menu->getResultLabel();
    engine::Node* toggle = menu->getSoundToggle();
    std::vector<wrenlib::wrButton*> buttons;
    collectButtons(menu, buttons);
    ASSERT_EQ(buttons.size(), 2u);
    // A node of the wrong kind, offered below under a name the menu does know.
    engine::Node* plain = engine::Node::create();
    struct Case {
        const char* name;
        engine::Node* node;
        bool taken;
    };
    // Acceptance depends on the name and the node's type together. The two buttons are given
    // crosswise to the order used in the play and statistics test, and both are still taken.
    const Case cases[] = {
        {"label_result", label, true},   {"label_version", label, true}, {"toggle_button_sound", toggle, true},
        {"button_play", buttons[1], true}, {"button_stat", buttons[0], true}, {"label_result", plain, false},
        {"toggle_button_sound", label, false}, {"button_play", label, false}, {"title", label, false},
        {nullptr, label, false},
    };
    KrMenuScene* other = KrMenuScene::create();
    for (const Case& c : cases) {
        // The null name is replaced in the message, since a null char pointer must not be
        // streamed.
        EXPECT_EQ(other->onBindRequest(c.name, c.node), c.taken) << (c.name != nullptr ? c.name : "null");
    }
    // The plain node came later under the same name and was refused, so it must not have displaced
    // the label.
    EXPECT_EQ(other->getResultLabel(), label);
    // The buttons now report to the other menu.
    EXPECT_EQ(buttons[1]->getTarget(), other);
    EXPECT_EQ(buttons[0]->getTarget(), other);
}

TEST_F(MenuSceneTest, ShowsTheBestResultOutOfAHundred) {
    struct Case {
        int best;
        const char* shown;
    };
    // A fresh installation first; the best result only grows.
    const Case cases[] = {{0, "0 / 100"}, {37, "37 / 100"}, {5, "37 / 100"}};
    // The rows share one stored maximum, so their order matters: 5 comes after 37 and leaves it
    // standing. Each row gets a new menu, made after the value is set.
    for (const Case& c : cases) {
        KrGlobalData::getInstance()->setMaxResult(c.best);
        KrMenuScene* menu = runMenu();
        EXPECT_EQ(text(menu->getResultLabel()), c.shown);
    }
}

TEST_F(MenuSceneTest, ShowsTheVersionTheHostGivesOrKeepsTheDescriptionsText) {
    struct Case {
        const char* answer; // "<fail>": the host cannot be asked
        const char* shown;
    };
    const Case cases[] = {{"1.4.2", "1.4.2"}, {nullptr, "no version"}, {"<fail>", "no version"}};
    for (const Case& c : cases) {
        // The null test comes first because a std::string cannot be built from a null pointer. A
        // null answer and a failing call are separate cases, but both must leave the text from the
        // description.
        if (c.answer != nullptr && std::string(c.answer) == "<fail>") {
            lbtest::host::fail("KrAppVersion", "appVersion");
        } else {
            lbtest::host::answerString("KrAppVersion", "appVersion", c.answer);
        }
        KrMenuScene* menu = runMenu();
        EXPECT_EQ(text(menu->getVersionLabel()), c.shown);
    }
}

// An outside audio player found at a focus gain switches the toggle off at once.
TEST_F(MenuSceneTest, AnOutsideAudioPlayerSwitchesTheToggleOffAtOnce) {
    KrMenuScene* menu = runMenu();
    ASSERT_EQ(menu->getSoundToggle()->getState(), 1u);
    // Set only once the menu runs with its toggle on, so the change can come only from the focus
    // gain below. No frame is run before the checks, which is what "at once" means here.
    lbtest::host::answerBoolean("wrAudioPlayer", "isActive", true);
    KrSoundManager::getInstance()->applicationDidBecomeActive();
    EXPECT_EQ(menu->getSoundToggle()->getState(), 0u);
    EXPECT_FALSE(KrGlobalData::getSoundOn());
}

TEST_F(MenuSceneTest, TheSoundToggleFollowsAndSwitchesTheFlag) {
    struct Case {
        bool soundOn;
        unsigned shown;
        unsigned afterPress;
    };
    const Case cases[] = {{true, 1, 0}, {false, 0, 1}};
    for (const Case& c : cases) {
        KrSoundManager::getInstance()->stopBackgroundMusic();
        // Set before the menu is made, so the toggle's first state has to come from the flag.
        KrGlobalData::setSoundOn(c.soundOn);
        KrMenuScene* menu = runMenu();
        wrenlib::wrToggle* toggle = menu->getSoundToggle();
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->getState(), c.shown) << c.soundOn;
        // The toggle's buttons are indexed by state, so this is the one for the current state.
        // With sound on, state 1 is shown, and pressing button 1 leads to state 0, flag off and
        // music silent.
        auto* button = static_cast<wrenlib::wrButton*>(toggle->getButtons()->objectAtIndex(toggle->getState()));
        button->onButtonClicked();
        EXPECT_EQ(toggle->getState(), c.afterPress) << c.soundOn;
        EXPECT_EQ(KrGlobalData::getSoundOn(), !c.soundOn);
        EXPECT_EQ(engine::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying(), !c.soundOn);
    }
}

TEST_F(MenuSceneTest, ThePlayAndStatisticsButtonsSlideToTheirScreens) {
    struct Case {
        std::size_t button; // in the description's order: play, statistics
        bool game;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        KrMenuScene* menu = runMenu();
        std::vector<wrenlib::wrButton*> buttons;
        collectButtons(menu, buttons);
        ASSERT_EQ(buttons.size(), 2u);
        // Taken before the press, to compare with the count after it.
        const std::size_t effects = engine::SimpleAudioEngine::getInstance()->loadedEffectCount();
        buttons[c.button]->onButtonClicked();
        // Without this wait the running scene could still be the transition rather than the new
        // screen.
        settle();
        engine::Scene* running = director()->getRunningScene();
        EXPECT_EQ(dynamic_cast<KrGameScene*>(running) != nullptr, c.game) << c.button;
        EXPECT_EQ(dynamic_cast<KrStatisticsScene*>(running) != nullptr, !c.game) << c.button;
        // Strict growth cannot be asked for, because the second round may find the sound already
        // loaded. With 0 effects before, at least 1 is needed; with 3 before, at least 3.
        EXPECT_GE(engine::SimpleAudioEngine::getInstance()->loadedEffectCount(), std::max<std::size_t>(effects, 1u))
            << "the button sound";
    }
}

TEST_F(MenuSceneTest, TheBackKeyAsksOnceAndTheAnswerDecides) {
    KrMenuScene* menu = runMenu();
    EXPECT_TRUE(menu->onBackPressed());
    wrenlib::wrAlertView* alert = menu->getQuitAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getParent(), menu);
    EXPECT_EQ(alertCalls(), (std::vector<std::string>{"createAlertView", "showAlertView"}));
    // A second back key while it is up opens nothing more.
    EXPECT_TRUE(menu->onBackPressed());
    EXPECT_EQ(menu->getQuitAlert(), alert);
    EXPECT_EQ(alertCalls().size(), 2u);

    // Button 0 closes it; the menu goes on.
    const long long handle = lbtest::host::lastAlertHandle();
    // Empties the record of the first alert's calls before the answer is given.
    lbtest::host::clearJournal();
    lbtest::host::pressAlertButton(handle, 0);
    EXPECT_EQ(menu->getQuitAlert(), nullptr);
    EXPECT_EQ(m_application.exits, 0);
    // A second of frames shows that closing the alert does not start a scene change later.
    settle();
    EXPECT_EQ(director()->getRunningScene(), menu);

    // Asked again, button 1 quits.
    lbtest::host::clearJournal();
    EXPECT_TRUE(menu->onBackPressed());
    // A new alert opens only if the first answer cleared the old one; its handle is therefore
    // asked for again below.
    ASSERT_NE(menu->getQuitAlert(), nullptr);
    lbtest::host::pressAlertButton(lbtest::host::lastAlertHandle(), KrMenuScene::kQuitButtonIndex);
    EXPECT_EQ(m_application.exits, 1);
    EXPECT_EQ(menu->getQuitAlert(), nullptr);
}

// The next screen enters before the menu has left: the menu's exit must not take the sound
// manager's delegate from it.
TEST_F(MenuSceneTest, TheSoundDelegateStaysWithTheScreenThatEnteredLast) {
    KrMenuScene* first = runMenu();
    EXPECT_EQ(KrSoundManager::getInstance()->getDelegate(), first);
    // Going from a menu to another menu makes both screens the same type, so only the pointers
    // tell which one holds the delegate.
    first->replaceScene(KrSceneKeyMenu);
    settle();
    auto* second = dynamic_cast<KrMenuScene*>(director()->getRunningScene());
    ASSERT_NE(second, nullptr);
    // Guards the delegate check: if the change had not happened, the cast would succeed on the old
    // menu.
    ASSERT_NE(second, first);
    EXPECT_EQ(KrSoundManager::getInstance()->getDelegate(), second);
    second->replaceScene(KrSceneKeyStatistics);
    settle();
    // This time the leaving menu still holds the delegate and must clear it, or the manager would
    // keep a pointer to a screen that is gone.
    EXPECT_EQ(KrSoundManager::getInstance()->getDelegate(), nullptr);
}

} // namespace
