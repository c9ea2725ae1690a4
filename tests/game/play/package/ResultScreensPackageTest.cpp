// The praise and result screens built from the application package (the build's "package"
// folder) on each device size and in each language: every text translated, the animal and
// weight of the shipped brain scale shown, the decorative ladybugs walked in. A process of its
// own, so that the game's statistics and best result start empty. Frames go to
// $LB_KEEP_FRAMES_DIR when set.
#include "engine/scene/Director.h"
#include "game/navigation/KrSceneFactory.h"
#include "game/play/KrGameResultScene.h"
#include "game/play/KrGlobalData.h"
#include "game/play/KrLadybugSprite.h"
#include "game/play/KrMoveResultScene.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrLabel.h"
#include "kit/widgets/wrSprite.h"
#include "tests/support/PackageScreenTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using kerrow::KrGameResultScene;
using kerrow::KrGlobalData;
using kerrow::KrMoveResultScene;
using packagetest::collect;
using packagetest::Device;

namespace {

std::string shown(const wrenlib::wrLabel* label) {
    engine::String* text = label != nullptr ? label->getLocalizedText() : nullptr;
    return text != nullptr ? text->getString() : "<none>";
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class ResultScreensPackageTest : public packagetest::PackageScreenTest {
protected:
    ResultScreensPackageTest() : PackageScreenTest("result-screens") {}

    // Every label of the screen shows a translation, not a key.
    static void expectTranslated(engine::Node* scene) {
        std::vector<wrenlib::wrLabel*> labels;
        collect(scene, labels);
        EXPECT_FALSE(labels.empty());
        for (wrenlib::wrLabel* label : labels) {
            const std::string text = shown(label);
            EXPECT_EQ(text.find("ui_kit/"), std::string::npos) << text;
            EXPECT_EQ(text.find("animals/"), std::string::npos) << text;
            EXPECT_EQ(text.find("move_result/"), std::string::npos) << text;
        }
    }
};

TEST_F(ResultScreensPackageTest, OnEveryDeviceInEveryLanguage) {
    ASSERT_EQ(KrGlobalData::getInstance()->getMaxResult(), 0) << "the best result of an earlier run is in the way";
    srand48(5);
    // A new best result, the same result again, and the last entry of the brain scale.
    struct Round {
        int result;
        bool newBest;  // on the round's first visit
    };
    const Round rounds[] = {{37, true}, {37, false}, {100, true}};
    for (const Round& round : rounds) {
        for (const Device& device : packagetest::kDevices) {
            startOn(device);
            if (HasFatalFailure()) return;
            for (const char* language : packagetest::kLanguages) {
                // Each visit records its result: after the first visit of a round the result
                // equals the best and shows no badge.
                const bool firstOfRound = std::string(language) == "en" && std::string(device.name) == "phone";
                const bool badge = round.newBest && firstOfRound;
                const std::string name = std::string(device.name) + "-" + language + "-" + std::to_string(round.result) +
                                         (badge ? "-best" : "");
                SCOPED_TRACE(name);
                useLanguage(language);
                if (HasFatalFailure()) return;
                KrGlobalData::getInstance()->setLastGuessedBugs(round.result);

                auto* praise = engine::objectCast<KrMoveResultScene>(
                    kerrow::KrSceneFactory::create()->getScene(kerrow::KrSceneKeyMoveResult));
                ASSERT_NE(praise, nullptr);
                engine::Director::getInstance()->replaceScene(praise);
                step(2);
                ASSERT_NE(praise->getTitleLabel(), nullptr);
                ASSERT_NE(praise->getResultLabel(), nullptr);
                EXPECT_EQ(shown(praise->getResultLabel()), std::to_string(round.result) + " / 100");
                expectTranslated(praise);
                drawFrame();
                saveFrame("move-result-" + name + ".png");

                auto* scene = engine::objectCast<KrGameResultScene>(
                    kerrow::KrSceneFactory::create()->getScene(kerrow::KrSceneKeyGameResult));
                ASSERT_NE(scene, nullptr);
                engine::Director::getInstance()->replaceScene(scene);
                step(150);  // the ladybugs walk in
                ASSERT_NE(scene->getBestResultSprite(), nullptr);
                EXPECT_EQ(scene->getBestResultSprite()->isVisible(), badge);
                EXPECT_EQ(shown(scene->getResultLabel()), std::to_string(round.result));
                ASSERT_NE(scene->getAnimalLabel(), nullptr);
                ASSERT_NE(scene->getWeightLabel(), nullptr);
                EXPECT_FALSE(shown(scene->getAnimalLabel()).empty());
                const std::string unit =
                    wrenlib::wrLocalizationManager::getInstance()->getLocalizedString("weight/unit");
                EXPECT_TRUE(endsWith(shown(scene->getWeightLabel()), " " + unit)) << shown(scene->getWeightLabel());
                expectTranslated(scene);
                std::vector<kerrow::KrLadybugSprite*> ladybugs;
                collect(scene, ladybugs);
                EXPECT_GE(ladybugs.size(), 2u);
                for (kerrow::KrLadybugSprite* bug : ladybugs) EXPECT_EQ(bug->getState(), kerrow::KrLadybugSprite::kStateShown);
                drawFrame();
                saveFrame("game-result-" + name + ".png");
            }
        }
    }
}

} // namespace
