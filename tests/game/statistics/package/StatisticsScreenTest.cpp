// The statistics screen built from the application package (the build's "package" folder) on
// each device size and in each language, with no, one and thirty stored results. A process of
// its own, so that the game's statistics start empty. Frames go to $LB_KEEP_FRAMES_DIR when set.
#include "engine/base/Boxed.h"
#include "engine/scene/Director.h"
#include "game/navigation/KrSceneFactory.h"
#include "game/play/KrGlobalData.h"
#include "game/play/KrLadybugSprite.h"
#include "game/statistics/KrGraphNode.h"
#include "game/statistics/KrStatisticsScene.h"
#include "kit/widgets/wrLabel.h"
#include "tests/support/PackageScreenTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using kerrow::KrGraphNode;
using kerrow::KrStatisticsScene;
using packagetest::collect;
using packagetest::Device;

namespace {

class StatisticsScreenTest : public packagetest::PackageScreenTest {
protected:
    StatisticsScreenTest() : PackageScreenTest("statistics-screen") {}
};

TEST_F(StatisticsScreenTest, OnEveryDeviceInEveryLanguage) {
    kerrow::KrStatisticsData* statistics = kerrow::KrGlobalData::getInstance()->getStatisticsData();
    // Results are only ever added below, so a leftover one would break the round with none and
    // shift the counts of the others.
    ASSERT_EQ(statistics->getResults()->count(), 0u) << "the statistics of an earlier run are in the way";
    // A fixed seed gives the same values, and so the same pictures, on every run.
    srand48(11);
    // The counts must ascend, because each round tops up what the last one left: 0, then 1 added,
    // then 29 more.
    for (int count : {0, 1, 30}) {
        while (static_cast<int>(statistics->getResults()->count()) < count) {
            // The remainder is 0 to 59, so the added 1 keeps results within 1 to 60. The round of
            // thirty still holds the 12 stored by the round of one.
            statistics->addResult(count == 1 ? 12 : static_cast<int>(lrand48() % 60) + 1);
        }
        // Taken from the prepared data, which the graph draws, and not from the number of stored
        // results.
        const std::size_t points = statistics->getPreparedData()->count();
        for (const Device& device : packagetest::kDevices) {
            startOn(device);
            // A fatal assertion inside a helper returns from the helper alone; without this check
            // the loop would go on with a device that failed to start.
            if (HasFatalFailure()) return;
            for (const char* language : packagetest::kLanguages) {
                SCOPED_TRACE(std::string(device.name) + " " + language + " " + std::to_string(count));
                useLanguage(language);
                if (HasFatalFailure()) return;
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
                // The scale has a label at both ends, hence the + 1: a grid up to 60 in steps of
                // 10 has 60 / 10 + 1 = 7. With at least one point two more labels are expected,
                // nine in this example.
                EXPECT_EQ(labels.size(), static_cast<std::size_t>(graph->getMaxGrid() / graph->getStep() + 1) +
                                             (points > 0 ? 2 : 0));
                for (wrenlib::wrLabel* label : labels) {
                    EXPECT_EQ(label->getLocalizedText()->getString().find("ui_kit/"), std::string::npos);
                }
                std::vector<kerrow::KrLadybugSprite*> ladybugs;
                collect(scene, ladybugs);
                // The loop also passes when the scene holds no ladybugs; those it does hold must
                // have arrived before the frame is saved.
                for (kerrow::KrLadybugSprite* bug : ladybugs) EXPECT_EQ(bug->getState(), kerrow::KrLadybugSprite::kStateShown);

                drawFrame();
                // Device, language and count are all in the name, so no round overwrites the
                // picture of another.
                const std::string shot = std::string("statistics-") + device.name + "-" + language + "-" +
                                         std::to_string(count) + ".png";
                saveFrame(shot);
                // Every dot is visible: nothing of the screen covers the graph.
                for (std::size_t i = 0; i < points; ++i) {
                    // The point goes from canvas units to world units to frame pixels, so the
                    // check follows the graph to wherever the device's layout puts it.
                    const engine::Point p = toPixels(graph->convertToWorldSpace(graph->getValuePoint(i)));
                    const engine::Color4B c = pixel(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
                    EXPECT_TRUE(c.r > 200 && c.g < 80 && c.b < 80) << "dot " << i << " of " << shot;
                }
            }
        }
    }
}

} // namespace
