/*
 * Puts small screens described in JSON on the test scene and compares what wrScreenCheck finds
 * with the expected problems. Most tests build nodes, draw a frame and then run the check, since
 * it looks at the scene as it stands. Missing images take another path: they are collected in the
 * shared texture cache while nodes are built, and a check uses them up, so tests that depend on
 * them empty that record first. The last test needs no view and covers only the colour arithmetic.
 */
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "kit/widgets/wrScreenCheck.h"
#include "tests/kit/widgets/WidgetTestSupport.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace wrenlib;

namespace {

// The view is 480 x 320 points, one pixel each, over a dark blue-grey; white 20-point text by
// default. At 160 dpi a point is a dp.
constexpr int kDpi = 160;

class ScreenCheckTest : public widgettest::WidgetTest {
protected:
    // The nodes of the JSON descriptions, added to the scene and drawn, then checked: the
    // (check, node path) pairs found.
    std::set<std::pair<std::string, std::string>> checkScreen(const std::vector<std::string>& nodes) {
        for (const std::string& json : nodes) {
            engine::Node* node = build(json, nullptr, engine::Size(kWidth, kHeight));
            // A failed build is recorded without ending the helper, so the remaining nodes are
            // still added and checked.
            EXPECT_NE(node, nullptr) << json;
            if (node != nullptr) m_scene->addChild(node);
        }
        drawFrame();
        std::set<std::pair<std::string, std::string>> found;
        for (const wrScreenCheck::Problem& p : wrScreenCheck::run(kDpi)) {
            // The set drops repeated pairs and ignores the order of findings; the full text of
            // every problem is kept in details for failure messages.
            found.insert({p.check, p.node});
            details.push_back(p.check + " " + p.node + " " + p.detail);
        }
        return found;
    }
    // The data is pasted unescaped between the braces of "__data", so it must be a list of JSON
    // fields without a trailing comma. The name becomes the last part of the reported path:
    // "title" is found as "Scene/title".
    static std::string label(const std::string& name, const std::string& data) {
        return R"({"__type": "label", "__bind_to_owner": ")" + name + R"(", "__data": {)" + data + "}}";
    }
    static std::string button(const std::string& name, const std::string& data) {
        return R"({"__type": "button", "__bind_to_owner": ")" + name + R"(", "__data": {)" + data + "}}";
    }
    // Grows with each checkScreen call and is not emptied there, so a test that calls it
    // repeatedly has to clear it in between.
    std::vector<std::string> details;
};

} // namespace

// Each case pairs a screen with the exact set of problems expected, so an extra finding fails just
// like a missing one. Several faulty screens have a sound neighbour that differs in one respect,
// which guards against false alarms.
TEST_F(ScreenCheckTest, EachFaultIsFoundOnItsNodeAndTheCleanScreensAreClean) {
    struct Case {
        const char* what;
        std::vector<std::string> nodes;
        std::set<std::pair<std::string, std::string>> expected;
    };
    // Ends in a comma, so at least one more field has to follow it.
    const std::string at = R"("position_x": 100, "position_y": 200, )";
    // An overlap is expected on one of the two nodes only, here the upper one. The image that
    // cannot be found leaves no sprite to point at, so its problem carries the path of the scene.
    const std::vector<Case> cases = {
        {"a plain label and a large button", {label("title", at + R"("text": "Hello")"),
                                              button("go", R"("position_x": 200, "position_y": 50, "content_size_x": 100, "content_size_y": 60)")},
         {}},
        {"a word wider than the wrapping width", {label("narrow", at + R"("text": "Unbreakable", "content_size_x": 40)")},
         {{"cut_off", "Scene/narrow"}}},
        {"words that wrap within the width", {label("wrapped", at + R"("text": "a b c d e f", "content_size_x": 40)")}, {}},
        {"a label past the right edge", {label("edge", R"("position_x": 450, "position_y": 100, "text": "Hello")")},
         {{"off_screen", "Scene/edge"}}},
        {"a button past the bottom edge", {button("low", R"("position_x": 100, "position_y": -30, "content_size_x": 80, "content_size_y": 60)")},
         {{"off_screen", "Scene/low"}}},
        {"two texts on top of each other's line boxes",
         {label("upper", R"("position_x": 100, "position_y": 150, "text": "aaaa")"),
          label("lower", R"("position_x": 100, "position_y": 132, "text": "oooo")")},
         {{"overlap", "Scene/upper"}}},
        {"texts whose wrapping boxes meet but whose lines do not",
         {label("left", R"("position_x": 10, "position_y": 150, "text": "ab", "content_size_x": 200)"),
          label("right", R"("position_x": 120, "position_y": 150, "text": "cd", "content_size_x": 200, "alignment_x": "right")")},
         {}},
        {"a label with a label of its own just below its line",
         {R"({"__type": "label", "__bind_to_owner": "parent", "__data": {"position_x": 100, "position_y": 150, "text": "aaaa"},
             "__children": [{"__type": "label", "__bind_to_owner": "child", "__data": {"position_y": -18, "text": "oooo"}}]})"},
         {}},
        {"a key without its text", {label("key", at + R"("text": "menu/none", "localized": true)")},
         {{"missing_key", "Scene/key"}}},
        {"a key with its text", {label("play", at + R"("text": "menu/play", "localized": true)")}, {}},
        {"dark text on the dark background",
         {label("dim", at + R"("text": "Dim", "font_color_red": 40, "font_color_green": 40, "font_color_blue": 60)")},
         {{"contrast", "Scene/dim"}}},
        {"a small button", {button("tiny", R"("position_x": 100, "position_y": 100, "content_size_x": 30, "content_size_y": 60)")},
         {{"small_target", "Scene/tiny"}}},
        {"a small disabled button", {button("off", R"("position_x": 100, "position_y": 100, "content_size_x": 30, "content_size_y": 30, "enabled": false)")}, {}},
        {"an image that is not there",
         {R"({"__type": "node", "__children": [{"__type": "sprite", "__data": {"filename": "images/nowhere.png"}}]})"},
         {{"missing_image", "Scene"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        details.clear();
        // All cases share one scene; nodes left from the case before would add their own problems
        // to this one.
        m_scene->removeAllChildren();
        // The returned names are dropped on purpose: the call empties the record, so that only
        // images missed by this case are reported.
        engine::TextureCache::getInstance()->takeMissingImages();
        const auto found = checkScreen(c.nodes);
        std::string all;
        for (const std::string& d : details) all += d + "\n";
        EXPECT_EQ(found, c.expected) << all;
    }
}

TEST_F(ScreenCheckTest, DetailsSayByHowMuch) {
    // One label, one button and one more label, each with a single fault. For the contrast, the
    // background's 0.1 * 255 = 25.5 is shown as 1a (26), one step above the text's 25 in red and
    // green. The luminances are about 0.0104 and 0.0110, and (0.0110 + 0.05) / (0.0104 + 0.05)
    // gives 1.01.
    checkScreen({label("edge", R"("position_x": 450, "position_y": 100, "text": "Hello")"),
                 button("tiny", R"("position_x": 100, "position_y": 100, "content_size_x": 30, "content_size_y": 60)"),
                 label("dim", R"("position_x": 100, "position_y": 250, "text": "Dim", "font_color_red": 25, "font_color_green": 25, "font_color_blue": 38)")});
    ASSERT_EQ(details.size(), 3u);
    std::string all;
    for (const std::string& d : details) all += d + "\n";
    // "Hello" at 20 points is wider than the 30 points left of the screen.
    EXPECT_NE(all.find("off_screen Scene/edge text (450,"), std::string::npos) << all;
    // The amount itself is left open, since it depends on the measured width of the text.
    EXPECT_NE(all.find("past the right edge by "), std::string::npos) << all;
    // One short side is enough: the height of 60 dp passes, the width of 30 dp does not.
    EXPECT_NE(all.find("small_target Scene/tiny touch area 30x60 dp, below 48 dp"), std::string::npos) << all;
    // The text's colour is nearly the background's (0.1, 0.1, 0.15 of 255).
    EXPECT_NE(all.find("contrast Scene/dim contrast 1.01:1 (text #191926 on #1a1a26), below 4.5:1"), std::string::npos)
        << all;
}

TEST_F(ScreenCheckTest, MissingImagesAreReportedOnceSinceThePreviousCheck) {
    engine::TextureCache::getInstance()->takeMissingImages();
    // The node is not needed, as the failed load alone leaves the record that the check reads.
    build(R"({"__type": "sprite", "__data": {"filename": "images/nowhere.png"}})");
    const std::vector<wrScreenCheck::Problem> first = wrScreenCheck::run(kDpi);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].check, "missing_image");
    EXPECT_EQ(first[0].detail, "the image \"images/nowhere.png\" could not be found");
    // The first run took the record with it, so a second run has nothing to report.
    EXPECT_TRUE(wrScreenCheck::run(kDpi).empty());
}

TEST_F(ScreenCheckTest, ASlideIsNotAtRestAndNothingElseIsChecked) {
    // At 10 x 10 this button would count as a small target; its absence from the report below
    // shows that a running transition stops the other checks.
    m_scene->addChild(build(button("tiny", R"("content_size_x": 10, "content_size_y": 10)")));
    engine::Scene* next = engine::Scene::create();
    engine::TransitionScene* slide = engine::TransitionScene::create(1.0f, next);
    engine::Director::getInstance()->replaceScene(slide);
    step();
    const std::string report = wrScreenCheck::report(kDpi);
    // A report holds one line per problem, with check, node and detail separated by tabs; no
    // problems give an empty string.
    EXPECT_EQ(report, "not_at_rest\tTransitionScene\ta transition is running: the screen is moving\n");
    // Ending the slide leaves the empty next scene on stage, so the button of the old scene is no
    // longer looked at.
    slide->finish();
    step();
    EXPECT_EQ(wrScreenCheck::report(kDpi), "");
}

TEST_F(ScreenCheckTest, HiddenNodesAreNotChecked) {
    engine::Node* offScreen = build(label("far", R"("position_x": 600, "position_y": 100, "text": "Hi")"));
    engine::Node* parent = build(R"({"__type": "node", "__children": [{"__type": "button", "__data": {"content_size_x": 10, "content_size_y": 10}}]})");
    ASSERT_NE(offScreen, nullptr);
    ASSERT_NE(parent, nullptr);
    m_scene->addChild(offScreen);
    m_scene->addChild(parent);
    drawFrame();
    // One problem from each node: the label starts at x 600 on a view 480 wide, and the button is
    // 10 dp on each side.
    EXPECT_EQ(wrScreenCheck::run(kDpi).size(), 2u) << wrScreenCheck::report(kDpi);
    offScreen->setVisible(false);
    // Only the parent is hidden. The button keeps its own visible flag, so the check has to take
    // ancestors into account.
    parent->setVisible(false);
    drawFrame();
    EXPECT_EQ(wrScreenCheck::report(kDpi), "");
}

TEST(ScreenCheckContrast, RelativeLuminanceAndRatiosAsWcagDefinesThem) {
    struct Case {
        engine::Color3B a, b;
        double ratio;
    };
    // The ratio is (lighter + 0.05) / (darker + 0.05): white on black gives 1.05 / 0.05 = 21, and
    // red, with luminance 0.2126, gives 1.05 / 0.2626 = 4.0 against white.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},
        {{255, 255, 255}, {255, 255, 255}, 1.0},
        {{119, 119, 119}, {255, 255, 255}, 4.48},  // #777 on white just misses 4.5
        {{118, 118, 118}, {255, 255, 255}, 4.54},
        {{255, 0, 0}, {255, 255, 255}, 4.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(wrScreenCheck::contrastRatio(c.a, c.b), c.ratio, 0.01);
        // Swapping the colours must not change the ratio, so the function has to find the lighter
        // one itself.
        EXPECT_NEAR(wrScreenCheck::contrastRatio(c.b, c.a), c.ratio, 0.01);
    }
    EXPECT_NEAR(wrScreenCheck::relativeLuminance({255, 255, 255}), 1.0, 1e-9);
    EXPECT_NEAR(wrScreenCheck::relativeLuminance({0, 255, 0}), 0.7152, 1e-9);
}
