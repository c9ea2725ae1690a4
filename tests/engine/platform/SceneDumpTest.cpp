// The state dump: the header from the director and its view, one line per node with its world box
// in points and window pixels, and the fields a node adds.
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/SceneDump.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionSlideInR.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

class CountingNode : public Node {
public:
    static CountingNode* create() {
        auto* node = new CountingNode();
        node->init();
        node->autorelease();
        return node;
    }
    void appendDumpFields(std::string& line) const override {
        Node::appendDumpFields(line);
        line += " count=7";
    }
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class SceneDumpTest : public testing::Test {
protected:
    void SetUp() override {
        // A 200 x 400 pixel frame showing a 100 x 100 canvas without borders: 4 pixels per point,
        // 25 points of the canvas visible across, all 100 up.
        GLView* view = GLView::create();
        view->setFrameSize(200, 400);
        view->setDesignResolutionSize(100, 100, ResolutionPolicy::NoBorder);
        Director::getInstance()->setOpenGLView(view);
        Director::getInstance()->setContentScaleFactor(2);
        SceneDump::setArtPackage("hd");
    }
    void TearDown() override {
        Director::getInstance()->reset();
        SceneDump::setArtPackage("");
    }
    AutoreleasePoolScope pool;
};

} // namespace

struct NumberCase {
    float value;
    const char* text;
};

TEST(SceneDumpNumber, AtMostThreeDecimalsWithoutTrailingZeros) {
    const NumberCase cases[] = {{0, "0"}, {1, "1"}, {-2.5f, "-2.5"}, {0.125f, "0.125"}, {1.0f / 3, "0.333"},
                                {-0.0001f, "0"}, {1234567, "1234567"}, {2.0f / 3, "0.667"}};
    for (const NumberCase& c : cases) EXPECT_EQ(SceneDump::number(c.value), c.text) << c.value;
}

TEST(SceneDumpQuoted, EscapesWhatJsonMust) {
    EXPECT_EQ(SceneDump::quoted("Käfer \"1\"\n\\"), "\"Käfer \\\"1\\\"\\n\\\\\"");
    EXPECT_EQ(SceneDump::quoted(std::string("\x01", 1)), "\"\\u0001\"");
}

TEST_F(SceneDumpTest, TheHeaderThenOneLinePerNodeIndentedByDepth) {
    Scene* scene = Scene::create();
    scene->setBuildName("menu");
    NodeRGBA* panel = NodeRGBA::create();
    panel->setBuildName("panel");
    panel->setContentSize(Size(20, 10));
    panel->setAnchorPoint(Point(0.5f, 0.5f));
    panel->setPosition(Point(50, 50));
    panel->setScale(2);
    panel->setOpacity(128);
    panel->setZOrder(3);
    scene->addChild(panel);
    CountingNode* inner = CountingNode::create();
    inner->setContentSize(Size(5, 5));
    inner->setRotation(90);
    inner->setVisible(false);
    panel->addChild(inner, -1);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(1.0f / 60);

    const std::vector<std::string> dump = lines(SceneDump::write());
    const std::vector<std::string> expected = {
        "frame_size_px: 200x400",
        "points_per_pixel: 0.25,0.25",
        // NoBorder: 100 points high fill 400 pixels, so 50 of the 100 points across show.
        "visible_origin_pt: 25,0",
        "visible_size_pt: 50x100",
        "art_package: hd",
        "content_scale: 2",
        "paused: false",
        "transition: false",
        "scenes: Scene",
        "tree:",
        // The scene covers the canvas; its left 25 points lie off the frame.
        "Scene \"menu\" pt=(0,0 100x100) px=(-100,0 400x400) anchor=(0.5,0.5) scale=(1,1) rotation=0 opacity=255 "
        "visible=true z=0",
        // 40 x 20 points around (50, 50): x 30..70, y 40..60; in pixels from the top-left:
        // x = -100 + 30 * 4 = 20, y = 400 - 60 * 4 = 160.
        "  NodeRGBA \"panel\" pt=(30,40 40x20) px=(20,160 160x80) anchor=(0.5,0.5) scale=(2,2) rotation=0 "
        "opacity=128 visible=true z=3",
        // Rotated 90 degrees clockwise about its origin, then scaled by the panel: 10 x 10 points
        // below the panel's corner (top edge at 40 points: 400 - 40 * 4 = 240 pixels down).
        "    CountingNode \"\" pt=(30,30 10x10) px=(20,240 40x40) anchor=(0,0) scale=(1,1) rotation=90 "
        "opacity=255 visible=false z=-1 count=7",
    };
    EXPECT_EQ(dump, expected);
}

TEST_F(SceneDumpTest, PausedStackAndARunningTransitionWithItsScenes) {
    Director* director = Director::getInstance();
    Scene* first = Scene::create();
    director->runWithScene(first);
    director->mainLoop(1.0f / 60);
    Scene* second = Scene::create();
    second->setBuildName("second");
    director->replaceScene(TransitionSlideInR::create(0.3f, second));
    director->mainLoop(1.0f / 60);
    director->pushScene(Scene::create());
    director->pause();

    const std::string dump = SceneDump::write();
    EXPECT_NE(dump.find("\npaused: true\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\ntransition: true\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\nscenes: TransitionSlideInR > Scene\n"), std::string::npos) << dump;
    const std::vector<std::string> all = lines(dump);
    ASSERT_GE(all.size(), 13u) << dump;
    EXPECT_EQ(all[10].rfind("TransitionSlideInR \"\" ", 0), 0u) << all[10];
    EXPECT_EQ(all[11].rfind("  Scene \"\" ", 0), 0u) << all[11];
    EXPECT_EQ(all[12].rfind("  Scene \"second\" ", 0), 0u) << all[12];
}

TEST_F(SceneDumpTest, WithoutARunningSceneTheTreeIsEmpty) {
    const std::vector<std::string> dump = lines(SceneDump::write(0.5f));
    ASSERT_EQ(dump.size(), 10u);
    EXPECT_EQ(dump[8], "scenes:");
    EXPECT_EQ(dump[9], "tree:");
}

TEST_F(SceneDumpTest, WindowPixelsFollowTheWindowScale) {
    Scene* scene = Scene::create();
    Node* box = Node::create();
    box->setContentSize(Size(25, 25));
    box->setPosition(Point(25, 75));
    scene->addChild(box);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(1.0f / 60);
    // Frame pixels (0, 0) to (100, 100) at half scale.
    const std::string line = SceneDump::describeNode(box, 0.5f);
    EXPECT_NE(line.find(" pt=(25,75 25x25) px=(0,0 50x50) "), std::string::npos) << line;
}
