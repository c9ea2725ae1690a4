// The praise screen after a correct tap: its labels, the title drawn from the localised range,
// the bug-clicked flag, and the button that returns to the game.
#include "game/play/KrMoveResultScene.h"

#include "game/navigation/KrMenuScene.h"
#include "game/navigation/KrSceneFactory.h"
#include "kit/ui/wrNodeDef.h"
#include "kit/widgets/wrButtonDef.h"
#include "kit/widgets/wrLabelDef.h"
#include "tests/game/play/ResultScreensTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using kerrow::KrGlobalData;
using kerrow::KrMoveResultScene;
using namespace playtest;

namespace {

class KrMoveResultSceneTest : public ResultScreensTest {
protected:
    KrMoveResultScene* show(int guessedBugs) {
        KrGlobalData::getInstance()->setLastGuessedBugs(guessedBugs);
        return pushOverGame([] {
            return engine::objectCast<KrMoveResultScene>(kerrow::KrSceneFactory::create()->getScene(kerrow::KrSceneKeyMoveResult));
        });
    }
    static wrenlib::wrButton* nextButton(KrMoveResultScene* scene) {
        std::vector<wrenlib::wrButton*> buttons;
        collectButtons(scene, buttons);
        return buttons.size() == 1 ? buttons[0] : nullptr;
    }
};

TEST_F(KrMoveResultSceneTest, ShowsTheCountOutOfAHundred) {
    for (int bugs : {7, 1, 99}) {
        KrMoveResultScene* scene = show(bugs);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(shown(scene->getResultLabel()), std::to_string(bugs) + " / 100");
    }
}

TEST_F(KrMoveResultSceneTest, TheTitleIsOneOfThePraisesOfTheRange) {
    const std::set<std::string> praises = {"Praise zero", "Praise one", "Praise two", "Praise three", "Praise four"};
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        KrMoveResultScene* scene = show(3);
        ASSERT_NE(scene, nullptr);
        const std::string title = shown(scene->getTitleLabel());
        EXPECT_TRUE(praises.count(title)) << title;
        seen.insert(title);
    }
    EXPECT_EQ(seen, praises) << "every praise of the range comes up";
    for (int i = 0; i < 500; ++i) {
        const int index = KrMoveResultScene::getTitleRandomIndex();
        EXPECT_TRUE(index >= 0 && index < 5) << index;
    }
}

// The single-precision product u * (max - min) + min can round up to max for u close to 1 (the
// largest lrand48() value, 2^31 - 1, even becomes u = 1 exactly): the index stays below max.
TEST_F(KrMoveResultSceneTest, TheTitleIndexStaysBelowMax) {
    const float largest = static_cast<float>(2147483647L) * 0x1p-31f;
    const float belowOne = std::nextafter(1.0f, 0.0f);
    ASSERT_EQ(largest, 1.0f);
    struct Case {
        float u;
        int min;
        int max;
        int index;
    };
    const Case cases[] = {
        {0.0f, 0, 5, 0},          {0.5f, 0, 5, 2},          {0.7999f, 0, 5, 3},      {largest, 0, 5, 4},
        {belowOne, 0, 5, 4},      {belowOne, 0, 8, 7},      {largest, 0, 8, 7},      {belowOne, 3, 11, 10},
        {largest, 3, 11, 10},     {0.0f, 3, 11, 3},         {belowOne, -4, 4, 3},    {0.0f, -4, 4, -4},
        {belowOne, 0, 1, 0},      {belowOne, 0, 100, 99},   {belowOne, 0, 3, 2},
        // A range wider than a float's exact integers: still below max.
        {belowOne, 16777000, 16777300, 16777299},
        // No range: min.
        {0.5f, 5, 5, 5},          {0.5f, 6, 2, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KrMoveResultScene::titleIndexFor(c.u, c.min, c.max), c.index)
            << "u " << c.u << " min " << c.min << " max " << c.max;
    }
    // The unguarded product does reach max in these cases, so they test the guard.
    volatile float u = largest;
    EXPECT_EQ(static_cast<int>(u * 5.0f + 0.0f), 5);
}

TEST_F(KrMoveResultSceneTest, EnteringClearsTheBugClickedFlag) {
    for (bool before : {true, false}) {
        KrGlobalData::getInstance()->setLastGuessedBugs(2);
        run(StandInScene::create());
        KrMoveResultScene* scene = KrMoveResultScene::create();
        ASSERT_NE(scene, nullptr);
        KrGlobalData::getInstance()->setGameBugClicked(before);
        director()->pushScene(scene);
        step();
        ASSERT_EQ(director()->getRunningScene(), scene);
        EXPECT_FALSE(KrGlobalData::getInstance()->getGameBugClicked()) << "set before: " << before;
    }
}

// The button plays the click and pops the screen once, also when pressed twice before the pop
// takes effect; the game below runs again.
TEST_F(KrMoveResultSceneTest, TheButtonReturnsToTheGame) {
    KrMoveResultScene* scene = show(4);
    ASSERT_NE(scene, nullptr);
    engine::Scene* game = director()->getSceneAt(0);
    wrenlib::wrButton* button = nextButton(scene);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTarget(), scene);
    m_effects.clear();
    button->onButtonClicked();
    button->onButtonClicked();
    step();
    EXPECT_EQ(director()->getRunningScene(), game);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(m_effects, (std::vector<std::string>{"button"}));
}

// The back key keeps the screens' default: the menu.
TEST_F(KrMoveResultSceneTest, TheBackKeyGoesToTheMenu) {
    KrMoveResultScene* scene = show(4);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->onBackPressed());
    slide();
    EXPECT_NE(engine::objectCast<kerrow::KrMenuScene>(director()->getRunningScene()), nullptr);
}

TEST_F(KrMoveResultSceneTest, BindsItsThreeNamesOfTheRightKindOnly) {
    KrMoveResultScene* scene = KrMoveResultScene::create();
    ASSERT_NE(scene, nullptr);
    wrenlib::wrLabel* title = wrenlib::wrLabel::create(wrenlib::wrLabelDef::create());
    wrenlib::wrLabel* result = wrenlib::wrLabel::create(wrenlib::wrLabelDef::create());
    wrenlib::wrButton* button = wrenlib::wrButton::create(wrenlib::wrButtonDef::create());
    engine::Node* plain = engine::Node::create();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(button, nullptr);
    const BindCase cases[] = {
        {"label_title", plain, false}, {"label_result", button, false}, {"button_back", title, false},
        {"label_title", nullptr, false}, {"button_home", button, false}, {nullptr, title, false},
        {"label_title", title, true},  {"label_result", result, true},  {"button_back", button, true},
    };
    expectBinds(scene, cases);
    EXPECT_EQ(scene->getTitleLabel(), title);
    EXPECT_EQ(scene->getResultLabel(), result);
    EXPECT_EQ(button->getTarget(), scene);
    button->setTarget(nullptr);
}

} // namespace
