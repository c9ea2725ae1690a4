// The game screen built from the application package (the build's "package" folder) on each
// device size and in each language, during the first move of a fresh installation (the hint is
// up). A process of its own, so that the game's state starts fresh. Frames go to
// $LB_KEEP_FRAMES_DIR when set.
#include "app/KrGameManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"
#include "engine/media/SimpleAudioEngine.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/navigation/KrSceneFactory.h"
#include "game/play/KrDotNodeProtocol.h"
#include "game/play/KrGameField.h"
#include "game/play/KrGameScene.h"
#include "game/play/KrGlobalData.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/widgets/wrLabel.h"
#include "kit/widgets/wrSprite.h"
#include "kit/widgets/wrToggle.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using kerrow::KrGameField;
using kerrow::KrGameScene;

namespace {

const std::string kPackage = std::string(LB_BUILD_DIR) + "/package";

struct Device {
    const char* name;
    int width, height;
};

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

class GameScreenPackageTest : public GLTestFixture {
protected:
    GameScreenPackageTest() {
        kWidth = 720;
        kHeight = 1280;
    }
    void SetUp() override {
        if (!std::filesystem::exists(kPackage + "/config.json")) GTEST_SKIP() << "no built package at " << kPackage;
        ASSERT_NE(lbtest::jvm(), nullptr);
        GLTestFixture::SetUp();
        if (HasFatalFailure()) return;
        const std::string writable = std::string(std::getenv("LB_WRITABLE_DIR")) + "/game-screen/";
        std::filesystem::create_directories(writable);
        engine::FileUtils::getInstance()->setWritablePath(writable);
        engine::FileUtils::getInstance()->setResourceRoot(kPackage);
    }
    void TearDown() override {
        engine::SimpleAudioEngine::end();
        GLTestFixture::TearDown();
    }
    // A new surface of the device's size and the package set up for it, as at a launch.
    void startOn(const Device& device) {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        kWidth = device.width;
        kHeight = device.height;
        m_view = engine::GLViewSDL::create("game", kWidth, kHeight);
        ASSERT_TRUE(m_view);
        director->setOpenGLView(m_view);
        director->setRenderBackend(engine::Renderer::getInstance());
        lbtest::host::useDesktop(); // lists the template directory
        ASSERT_TRUE(kerrow::KrGameManager::getInstance()->init());
        lbtest::host::reset();
    }

    engine::AutoreleasePoolScope m_pool;
};

TEST_F(GameScreenPackageTest, TheFieldTheHintAndTheControlsOnEveryDeviceInEveryLanguage) {
    const Device devices[] = {{"phone", 720, 1280}, {"tablet", 1536, 2048}, {"small", 480, 800}};
    const char* languages[] = {"en", "de", "ru"};
    for (const Device& device : devices) {
        startOn(device);
        if (HasFatalFailure()) return;
        for (const char* language : languages) {
            SCOPED_TRACE(std::string(device.name) + " " + language);
            ASSERT_TRUE(wrenlib::wrLocalizationManager::getInstance()->setCurrentLanguage(language) ||
                        std::string(wrenlib::wrLocalizationManager::getInstance()->getCurrentLanguage()) == language);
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

} // namespace
