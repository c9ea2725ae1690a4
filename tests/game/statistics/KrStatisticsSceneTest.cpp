/*
 * Runs the statistics screen under the director and checks it from outside: the graph in its
 * placeholder, the nodes it accepts by name, the way back to the menu and the moments of its
 * banner calls. show() makes the screen the running scene; tapAt() and slide() then act on
 * whatever is running, so they must come after it. Two tests create the scene directly instead,
 * one to offer it nodes by hand and one to bring it in through a transition.
 */
#include "game/statistics/KrStatisticsScene.h"

#include "engine/scene/Director.h"
#include "game/navigation/KrMenuScene.h"
#include "game/navigation/KrSceneFactory.h"
#include "game/navigation/KrTransitionScene.h"
#include "game/play/KrGlobalData.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrButtonDef.h"
#include "kit/widgets/wrNode.h"
#include "kit/ui/wrNodeDef.h"
#include "tests/game/statistics/StatisticsTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using kerrow::KrGlobalData;
using kerrow::KrGraphNode;
using kerrow::KrStatisticsScene;

namespace {

class KrStatisticsSceneTest : public statstest::StatisticsTest {
protected:
    // The statistics screen as the running scene, entered without a transition.
    KrStatisticsScene* show() {
        auto* scene = engine::objectCast<KrStatisticsScene>(kerrow::KrSceneFactory::create()->getScene(kerrow::KrSceneKeyStatistics));
        EXPECT_NE(scene, nullptr);
        // EXPECT only records the failure, and ASSERT cannot be used in a function that returns a
        // value, so the null case leaves by hand and callers assert the result again.
        if (scene == nullptr) return nullptr;
        engine::Director::getInstance()->replaceScene(scene);
        step(2);
        return scene;
    }
    static KrGraphNode* graphOf(const KrStatisticsScene* scene) {
        if (scene->getGraphPlaceholder() == nullptr || scene->getGraphPlaceholder()->getChildren() == nullptr) return nullptr;
        for (engine::Object* child : *scene->getGraphPlaceholder()->getChildren()) {
            if (auto* graph = dynamic_cast<KrGraphNode*>(child)) return graph;
        }
        return nullptr;
    }
    // Steps through the slide and the hand-over that follows it.
    void slide() { step(30); }
    void tapAt(float x, float y) {
        int id = 1;
        // Callers count y from the bottom, while the view takes it from the top: y = 430 becomes
        // 480 - 430 = 50.
        const float vy = static_cast<float>(kHeight) - y;
        m_view->handleTouchesBegin(1, &id, &x, &vy);
        m_view->handleTouchesEnd(1, &id, &x, &vy);
    }
};

TEST_F(KrStatisticsSceneTest, ShowsTheGameStatisticsInThePlaceholder) {
    kerrow::KrStatisticsData* data = KrGlobalData::getInstance()->getStatisticsData();
    for (int result : {12, 30, 7, 45, 18, 60, 33}) data->addResult(result);
    KrStatisticsScene* scene = show();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getGraphPlaceholder(), nullptr);
    KrGraphNode* graph = graphOf(scene);
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->getData()->isEqual(data->getPreparedData()));
    EXPECT_EQ(graph->getMaxGrid(), KrGraphNode::getMaxVertGrid());
    // The placeholder decides where the canvas sits and how large it is drawn.
    const engine::Point low = graph->convertToWorldSpace(engine::Point(0, 0));
    // The canvas is 1520 x 885 units at scale 0.4, so 608 x 354 from (100, 40) puts its far corner
    // at (708, 394).
    const engine::Point high = graph->convertToWorldSpace(engine::Point(1520, 885));
    EXPECT_TRUE(low.fuzzyEquals(engine::Point(100, 40), 0.01f));
    EXPECT_TRUE(high.fuzzyEquals(engine::Point(708, 394), 0.01f));

    drawFrame();
    saveFrame("statistics-screen.png");
    // px() and py() assume the offset and scale that the two corner checks have just covered; the
    // sample lies three pixels right of and above the computed point.
    EXPECT_TRUE(isRed(pixel(px(graph->getValuePoint(0).x) + 3, py(graph->getValuePoint(0).y) + 3)));
}

TEST_F(KrStatisticsSceneTest, BindsItsTwoNamesOnly) {
    KrStatisticsScene* scene = KrStatisticsScene::create();
    ASSERT_NE(scene, nullptr);
    wrenlib::wrNode* plain = wrenlib::wrNode::create(wrenlib::wrNodeDef::create());
    wrenlib::wrButton* button = wrenlib::wrButton::create(wrenlib::wrButtonDef::create());
    engine::Node* engineNode = engine::Node::create();
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(button, nullptr);
    struct Case {
        const char* name;
        engine::Node* node;
        bool taken;
    };
    // Refused pairs come first: a known name with the wrong kind of node or with null, then
    // unknown, empty and null names. The accepted pairs at the end supply the state checked after
    // the loop.
    const std::vector<Case> cases = {
        {"graph_node_placeholder", engineNode, false},
        {"graph_node_placeholder", nullptr, false},
        {"button_home", plain, false},
        {"button_home", engineNode, false},
        {"label_result", plain, false},
        {"", plain, false},
        {nullptr, plain, false},
        {"graph_node_placeholder", plain, true},
        {"button_home", button, true},
    };
    for (const Case& c : cases) {
        // Streaming a null char pointer is undefined, so the null name is replaced by printable
        // text.
        EXPECT_EQ(scene->onBindRequest(c.name, c.node), c.taken) << (c.name ? c.name : "(null)");
    }
    EXPECT_EQ(scene->getGraphPlaceholder(), plain);
    EXPECT_EQ(button->getTarget(), scene);
    EXPECT_NE(button->getSelector(), nullptr);
    // Unhooks the button, so that it does not keep the scene as its target beyond the test.
    button->setTarget(nullptr);
}

TEST_F(KrStatisticsSceneTest, HomeButtonAndBackKeyGoToTheMenu) {
    struct Case {
        const char* name;
        bool home; // else the back key
    };
    // Each round shows the screen afresh, since the round before it ended in the menu.
    for (const Case& c : {Case{"home button", true}, Case{"back key", false}}) {
        SCOPED_TRACE(c.name);
        KrStatisticsScene* scene = show();
        ASSERT_NE(scene, nullptr);
        if (c.home) {
            tapAt(750, 430);
        } else {
            EXPECT_TRUE(scene->onBackPressed());
        }
        slide();
        EXPECT_NE(engine::objectCast<kerrow::KrMenuScene>(engine::Director::getInstance()->getRunningScene()), nullptr);
    }
}

// The banner is up from the end of the slide in to the start of the slide out.
TEST_F(KrStatisticsSceneTest, BannerWhileTheScreenIsUp) {
    auto adCalls = [] {
        std::vector<std::string> calls;
        for (const std::string& line : lbtest::host::journal()) {
            if (line.rfind("wrAdMob.", 0) == 0) calls.push_back(line);
        }
        return calls;
    };
    lbtest::host::reset();
    KrStatisticsScene* scene = KrStatisticsScene::create();
    ASSERT_NE(scene, nullptr);
    // The ten steps that follow must end while this 0.3 s transition is still running, or the
    // check for no ad calls would come too late.
    engine::Director::getInstance()->replaceScene(kerrow::KrTransitionScene::create(0.3f, scene));
    step(10);
    EXPECT_TRUE(adCalls().empty());
    slide();
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"wrAdMob.showAd()"}));
    scene->onBackPressed();
    // A single step is enough to tell the start of the slide out from its end: the banner has to
    // be hidden already.
    step();
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"wrAdMob.showAd()", "wrAdMob.hideAd()"}));
    slide();
    EXPECT_EQ(adCalls().size(), 2u);
}

} // namespace
