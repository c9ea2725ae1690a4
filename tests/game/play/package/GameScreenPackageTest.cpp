// The game screen built from the application package (the build's "package" folder) on each
// device size and in each language, during the first move of a fresh installation (the hint is
// up). A process of its own, so that the game's state starts fresh. Frames go to
// $LB_KEEP_FRAMES_DIR when set.
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/navigation/KrSceneFactory.h"
#include "game/play/KrDotNodeProtocol.h"
#include "game/play/KrDotNodeState.h"
#include "game/play/KrGameField.h"
#include "game/play/KrGameScene.h"
#include "game/play/KrGlobalData.h"
#include "kit/widgets/wrLabel.h"
#include "kit/widgets/wrSprite.h"
#include "kit/widgets/wrToggle.h"
#include "tests/support/PackageScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using kerrow::KrGameField;
using kerrow::KrGameScene;
using packagetest::Device;

namespace {

// The node's content rectangle in world points (axis-aligned bounds).
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    const engine::Point corners[] = {node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({size.width, 0}),
                                     node->convertToWorldSpace({0, size.height}),
                                     node->convertToWorldSpace({size.width, size.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const engine::Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - 0.01f && inner.getMaxX() <= outer.getMaxX() + 0.01f &&
           inner.getMinY() >= outer.getMinY() - 0.01f && inner.getMaxY() <= outer.getMaxY() + 0.01f;
}

class GameScreenPackageTest : public packagetest::PackageScreenTest {
protected:
    GameScreenPackageTest() : PackageScreenTest("game-screen") {}
};

TEST_F(GameScreenPackageTest, TheFieldTheHintAndTheControlsOnEveryDeviceInEveryLanguage) {
    for (const Device& device : packagetest::kDevices) {
        startOn(device);
        if (HasFatalFailure()) return;
        for (const char* language : packagetest::kLanguages) {
            SCOPED_TRACE(std::string(device.name) + " " + language);
            useLanguage(language);
            if (HasFatalFailure()) return;
            // Every picture shows the first move of a fresh installation.
            kerrow::KrGlobalData::getInstance()->setIsTutorial(true);
            srand48(5);
            auto* scene = engine::objectCast<KrGameScene>(kerrow::KrSceneFactory::create()->getScene(kerrow::KrSceneKeyGame));
            ASSERT_NE(scene, nullptr);
            engine::Director::getInstance()->replaceScene(scene);
            step(2);
            ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
            KrGameField* field = scene->getGameField();
            ASSERT_NE(field, nullptr);
            ASSERT_NE(scene->getFieldBackground(), nullptr);
            ASSERT_NE(scene->getHelpArrow(), nullptr);
            ASSERT_NE(scene->getHelpCloud(), nullptr);
            ASSERT_NE(scene->getSoundToggle(), nullptr);
            ASSERT_EQ(field->getNewestIndex(), KrGameField::kTutorialIndex);

            // The whole field lies on its background; the background, the cloud and the
            // controls are in sight and apart.
            const engine::Rect board = worldBox(scene->getFieldBackground());
            const engine::Rect screen(scene->getPosition(), scene->getContentSize());
            for (unsigned i = 0; i < field->getNumberOfDots(); ++i) {
                EXPECT_TRUE(inside(worldBox(field->getDotAtIndex(i)->getNode()), board)) << "dot " << i;
            }
            const engine::Rect cloud = worldBox(scene->getHelpCloud());
            const engine::Rect sound = worldBox(scene->getSoundToggle());
            engine::Node* homeButton = nullptr;
            std::vector<engine::Node*> stack = {scene};
            while (!stack.empty() && homeButton == nullptr) {
                engine::Node* node = stack.back();
                stack.pop_back();
                if (node->getBuildName() == "button_home") homeButton = node;
                if (node->getChildren() != nullptr) {
                    for (engine::Object* child : *node->getChildren()) stack.push_back(static_cast<engine::Node*>(child));
                }
            }
            ASSERT_NE(homeButton, nullptr);
            const engine::Rect home = worldBox(homeButton);
            for (const engine::Rect& box : {board, cloud, sound, home}) EXPECT_TRUE(inside(box, screen));
            EXPECT_FALSE(cloud.intersectsRect(board));
            EXPECT_FALSE(cloud.intersectsRect(sound));
            EXPECT_FALSE(cloud.intersectsRect(home));
            // The hint's line sits in the cloud.
            for (wrenlib::wrLabel* label : {scene->getHelpLabel2(), scene->getHelpLabel3()}) {
                ASSERT_NE(label, nullptr);
                EXPECT_TRUE(inside(worldBox(label), cloud)) << label->getLocalizedText()->getString();
                EXPECT_EQ(label->getLocalizedText()->getString().find("ui_kit/"), std::string::npos);
            }

            // The arrow, turned by 30 degrees, points at the tutorial dot: its tip (its anchor
            // point) is at the edge of the ladybug, and the arrow lies along the line to it.
            wrenlib::wrSprite* arrow = scene->getHelpArrow();
            EXPECT_TRUE(arrow->isVisible());
            const engine::Point tip = arrow->convertToWorldSpace(arrow->getAnchorPointInPoints());
            const engine::Size& arrowSize = arrow->getContentSize();
            const engine::Point tail = arrow->convertToWorldSpace(engine::Point(arrowSize.width / 2, arrowSize.height));
            engine::Node* dot = field->getDotAtIndex(KrGameField::kTutorialIndex)->getNode();
            const engine::Point target = dot->convertToWorldSpace(engine::Point(dot->getContentSize().width / 2,
                                                                                dot->getContentSize().height / 2));
            EXPECT_LT(tip.distance(target), dot->getContentSize().width * 0.6f);
            const engine::Point along = tip - tail;
            const engine::Point towards = target - tail;
            const float cosine = along.dot(towards) / (along.length() * towards.length());
            EXPECT_GT(cosine, std::cos(5.0f * 3.14159265f / 180.0f));

            drawFrame();
            saveFrame(std::string("game-") + device.name + "-" + language + ".png");
        }
    }
}

// The screen's small images are packed into shared atlas pages by the texture cache: late in a
// game (a ladybug on every dot, the hint up) the screen looks as it does with each file a
// texture of its own, pixel for pixel, in a handful of draw calls.
TEST_F(GameScreenPackageTest, PackedImagesDrawTheScreenAsSeparateTexturesDo) {
    startOn(packagetest::kDevices[0]);
    if (HasFatalFailure()) return;
    useLanguage("en");
    if (HasFatalFailure()) return;
    unsigned drawCalls[2] = {0, 0};
    std::vector<std::uint8_t> frames[2];
    for (int packed = 0; packed < 2; ++packed) {
        // The images of the previous round are loaded again.
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        step(2);
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::TextureCache::getInstance()->setPackingEnabled(packed == 1);
        kerrow::KrGlobalData::getInstance()->setIsTutorial(true);
        srand48(5);
        auto* scene = engine::objectCast<KrGameScene>(kerrow::KrSceneFactory::create()->getScene(kerrow::KrSceneKeyGame));
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->replaceScene(scene);
        step(2);
        KrGameField* field = scene->getGameField();
        ASSERT_NE(field, nullptr);
        for (unsigned i = 0; i < field->getNumberOfDots(); ++i) {
            field->getDotAtIndex(i)->setState(static_cast<int>(i) == field->getNewestIndex() ? kerrow::KrDotNodeStateNewBug
                                                                                              : kerrow::KrDotNodeStateOldBug);
        }
        drawFrame();
        drawCalls[packed] = engine::Renderer::getInstance()->getDrawCallsLastFrame();
        frames[packed] = m_pixels;
        saveFrame(packed == 1 ? "game-full-packed.png" : "game-full-separate.png");
    }
    int different = 0;
    for (std::size_t i = 0; i < frames[0].size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            if (std::abs(int(frames[0][i + c]) - int(frames[1][i + c])) > 2) {
                ++different;
                break;
            }
        }
    }
    EXPECT_EQ(different, 0);
    EXPECT_GT(drawCalls[0], 200u); // a call for each sprite of its own texture
    EXPECT_LE(drawCalls[1], 10u);
}

} // namespace
