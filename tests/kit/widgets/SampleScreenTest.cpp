#include "engine/text/LabelTTF.h"
#include "kit/services/wrAlertView.h"
#include "kit/ui/wrUINodeBinding.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrLabel.h"
#include "kit/widgets/wrLabelCounter.h"
#include "kit/widgets/wrScaledSprite.h"
#include "kit/widgets/wrTableLayoutNode.h"
#include "kit/widgets/wrTextField.h"
#include "kit/widgets/wrToggle.h"
#include "kit/widgets/wrToggledNode.h"
#include "tests/kit/widgets/WidgetTestSupport.h"

#include <cstdlib>
#include <map>

using namespace wrenlib;

namespace {

using widgettest::ScreenOwner;

class SampleScreenTest : public widgettest::WidgetTest {
protected:
    // RGB at (x, y) in points, origin bottom left.
    std::vector<int> pixel(const std::vector<std::uint8_t>& pixels, int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

} // namespace

// Every widget on one screen, rendered headless; the picture goes to the build directory (or to
// KIT_SHOT_DIR) for a look.
TEST_F(SampleScreenTest, EveryWidgetOnOneScreen) {
    lbtest::host::reset();  // the scripted host: the alert stays off screen
    ScreenOwner owner;
    engine::Node* root = wrUIBuilder::sharedUIBuilder()->buildNode("sample_screen.json", &owner,
                                                                  engine::Size(kWidth, kHeight));
    ASSERT_NE(root, nullptr);
    m_scene->addChild(root);
    for (const char* name : {"title_panel", "title", "play", "sound", "lamp", "counter", "grid", "name", "alert"}) {
        EXPECT_EQ(owner.nodes.count(name), 1u) << name;
    }
    dynamic_cast<wrToggledNode*>(owner.nodes["lamp"].get())->setState(1);
    dynamic_cast<wrAlertView*>(owner.nodes["alert"].get())->show();
    step(3);
    const std::vector<std::uint8_t> pixels = m_view->readPixels();
    const char* dir = std::getenv("KIT_SHOT_DIR");
    EXPECT_TRUE(m_view->saveScreenshot(std::string(dir ? dir : LB_BUILD_DIR) + "/widgets-sample.png"));

    // The play button shows the English variant of its image (green) around its label.
    EXPECT_EQ(pixel(pixels, 25, 200), (std::vector<int>{40, 170, 60}));
    // The lamp shows its second image (green), the sound toggle its first (green too).
    EXPECT_EQ(pixel(pixels, 230, 205), (std::vector<int>{60, 200, 60}));
    EXPECT_EQ(pixel(pixels, 150, 205), (std::vector<int>{60, 200, 60}));
    // The grid: columns 40, 20 (a cell scaled by 0.5 and an empty one), 40; rows 40 and 20; its
    // first cell (red) at its place, padding 5 from (20, 20), top row.
    auto* grid = dynamic_cast<wrTableLayoutNode*>(owner.nodes["grid"].get());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getContentSize(), engine::Size(130, 80));
    EXPECT_EQ(pixel(pixels, 20 + 5 + 20, 20 + 80 - 5 - 20), (std::vector<int>{200, 60, 60}));
    // The title panel is stretched around its label.
    auto* panel = dynamic_cast<wrScaledSprite*>(owner.nodes["title_panel"].get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), owner.nodes["title"]->getContentSize());
    EXPECT_EQ(dynamic_cast<wrLabelCounter*>(owner.nodes["counter"].get())->getInnerLabel()->getString(), "042 pts");
    EXPECT_STREQ(dynamic_cast<wrTextField*>(owner.nodes["name"].get())->getText()->getCString(), "Ladybug");

    // The same screen in German: the labels follow; the stretched panel is refitted by its owner.
    const engine::Size englishTitle = owner.nodes["title"]->getContentSize();
    ASSERT_TRUE(wrLocalizationManager::getInstance()->setCurrentLanguage("de"));
    panel->reloadData();
    step(2);
    EXPECT_TRUE(m_view->saveScreenshot(std::string(dir ? dir : LB_BUILD_DIR) + "/widgets-sample-de.png"));
    EXPECT_NE(owner.nodes["title"]->getContentSize(), englishTitle);
    EXPECT_EQ(panel->getContentSize(), owner.nodes["title"]->getContentSize());
    EXPECT_STREQ(dynamic_cast<wrLabel*>(owner.nodes["title"].get())->getLocalizedText()->getCString(), "Marienkäfer");
}
