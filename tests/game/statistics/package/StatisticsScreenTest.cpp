// The statistics screen built from the application package (the build's "package" folder) on
// each device size and in each language, with no, one and thirty stored results. A process of
// its own, so that the game's statistics start empty. Frames go to $LB_KEEP_FRAMES_DIR when set.
#include "app/KrGameManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"
#include "engine/media/SimpleAudioEngine.h"
#include "engine/platform/GLViewSDL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/navigation/KrSceneFactory.h"
#include "game/play/KrGlobalData.h"
#include "game/play/KrLadybugSprite.h"
#include "game/statistics/KrGraphNode.h"
#include "game/statistics/KrStatisticsScene.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/widgets/wrLabel.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using kerrow::KrGraphNode;
using kerrow::KrStatisticsScene;

namespace {

const std::string kPackage = std::string(LB_BUILD_DIR) + "/package";

struct Device {
    const char* name;
    int width, height;
};

// Every node of the tree below `node` that is a T.
template <typename T>
void collect(engine::Node* node, std::vector<T*>& out) {
    if (auto* typed = dynamic_cast<T*>(node)) out.push_back(typed);
    if (node->getChildren() == nullptr) return;
    for (engine::Object* child : *node->getChildren()) collect(static_cast<engine::Node*>(child), out);
}

class StatisticsScreenTest : public GLTestFixture {
protected:
    StatisticsScreenTest() {
        kWidth = 720;
        kHeight = 1280;
    }
    void SetUp() override {
        if (!std::filesystem::exists(kPackage + "/config.json")) GTEST_SKIP() << "no built package at " << kPackage;
        ASSERT_NE(lbtest::jvm(), nullptr);
        GLTestFixture::SetUp();
        if (HasFatalFailure()) return;
        const std::string writable = std::string(std::getenv("LB_WRITABLE_DIR")) + "/statistics-screen/";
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
        m_view = engine::GLViewSDL::create("statistics", kWidth, kHeight);
        ASSERT_TRUE(m_view);
        director->setOpenGLView(m_view);
        director->setRenderBackend(engine::Renderer::getInstance());
        lbtest::host::useDesktop(); // lists the template directory
        ASSERT_TRUE(kerrow::KrGameManager::getInstance()->init());
        lbtest::host::reset();
    }
    // Window pixels (origin bottom left) of a point of the canvas.
    engine::Point toPixels(const engine::Point& p) const {
        const engine::Rect& port = m_view->getViewPortRect();
        return engine::Point(port.origin.x + p.x * m_view->getScaleX(), port.origin.y + p.y * m_view->getScaleY());
    }

    engine::AutoreleasePoolScope m_pool;
};

TEST_F(StatisticsScreenTest, OnEveryDeviceInEveryLanguage) {
    const Device devices[] = {{"phone", 720, 1280}, {"tablet", 1536, 2048}, {"small", 480, 800}};
    const char* languages[] = {"en", "de", "ru"};
    kerrow::KrStatisticsData* statistics = kerrow::KrGlobalData::getInstance()->getStatisticsData();
    ASSERT_EQ(statistics->getResults()->count(), 0u) << "the statistics of an earlier run are in the way";
    srand48(11);
    for (int count : {0, 1, 30}) {
        while (static_cast<int>(statistics->getResults()->count()) < count) {
            statistics->addResult(count == 1 ? 12 : static_cast<int>(lrand48() % 60) + 1);
        }
        const std::size_t points = statistics->getPreparedData()->count();
        for (const Device& device : devices) {
            startOn(device);
            if (HasFatalFailure()) return;
            for (const char* language : languages) {
                SCOPED_TRACE(std::string(device.name) + " " + language + " " + std::to_string(count));
                ASSERT_TRUE(wrenlib::wrLocalizationManager::getInstance()->setCurrentLanguage(language) ||
                            std::string(wrenlib::wrLocalizationManager::getInstance()->getCurrentLanguage()) == language);
                auto* scene = engine::objectCast<KrStatisticsScene>(
                    kerrow::KrSceneFactory::create()->getScene(kerrow::KrSceneKeyStatistics));
                ASSERT_NE(scene, nullptr);
                engine::Director::getInstance()->replaceScene(scene);
                step(150); // the ladybugs walk in
                ASSERT_NE(scene->getGraphPlaceholder(), nullptr);
                std::vector<KrGraphNode*> graphs;
                collect(scene, graphs);
                ASSERT_EQ(graphs.size(), 1u);
                KrGraphNode* graph = graphs[0];
                EXPECT_EQ(graph->getData()->count(), points);

                // The caption is translated, not its key.
                std::vector<wrenlib::wrLabel*> labels;
                collect(graph, labels);
                EXPECT_EQ(labels.size(), static_cast<std::size_t>(graph->getMaxGrid() / graph->getStep() + 1) +
                                             (points > 0 ? 2 : 0));
                for (wrenlib::wrLabel* label : labels) {
                    EXPECT_EQ(label->getLocalizedText()->getString().find("ui_kit/"), std::string::npos);
                }
                std::vector<kerrow::KrLadybugSprite*> ladybugs;
                collect(scene, ladybugs);
                for (kerrow::KrLadybugSprite* bug : ladybugs) EXPECT_EQ(bug->getState(), kerrow::KrLadybugSprite::kStateShown);

                drawFrame();
                const std::string shot = std::string("statistics-") + device.name + "-" + language + "-" +
                                         std::to_string(count) + ".png";
                saveFrame(shot);
                // Every dot is visible: nothing of the screen covers the graph.
                for (std::size_t i = 0; i < points; ++i) {
                    const engine::Point p = toPixels(graph->convertToWorldSpace(graph->getValuePoint(i)));
                    const engine::Color4B c = pixel(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
                    EXPECT_TRUE(c.r > 200 && c.g < 80 && c.b < 80) << "dot " << i << " of " << shot;
                }
            }
        }
    }
}

} // namespace
