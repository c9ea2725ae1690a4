// What the kit's widgets add to a state dump line, and the names the builder leaves on the nodes
// it binds.
#include "engine/platform/SceneDump.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/ui/wrBaseScene.h"
#include "kit/ui/wrUINodeBinding.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrToggle.h"
#include "kit/widgets/wrToggledNode.h"
#include "tests/kit/widgets/WidgetTestSupport.h"

#include <map>
#include <string>

using namespace wrenlib;

namespace {

using widgettest::ScreenOwner;

// Builds widgets and compares only the part of a dump line that the widget itself adds, so changes
// to the common part of the line do not disturb these tests.
class DumpFieldsTest : public widgettest::WidgetTest {
protected:
    // The node's own fields: what follows " z=<n>" on its dump line.
    static std::string fields(const engine::Node* node) {
        const std::string line = engine::SceneDump::describeNode(node);
        const std::size_t z = line.find(" z=");
        // Searching from z + 1 skips the space in front of "z=" and finds the one after its value.
        // A line ending in " z=0 enabled=false" gives " enabled=false", with its leading space; a
        // line that ends at the z value gives an empty string.
        const std::size_t end = line.find(' ', z + 1);
        return end == std::string::npos ? std::string() : line.substr(end);
    }
};

// A bare scene for showing the base class's own dump field. A failed init gives up the creation
// reference and returns null.
class PlainScene : public wrBaseScene {
public:
    static PlainScene* create() {
        auto* scene = new PlainScene();
        if (!scene->init()) {
            scene->release();
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
};

// One expected dump: the bind name, the class name and the added fields, which start with a space
// unless they are empty.
struct Expected {
    const char* name;
    const char* className;
    const char* fields;
};

} // namespace

TEST_F(DumpFieldsTest, BoundNodesKeepTheirNameAndShowTheirState) {
    ScreenOwner owner;
    engine::Node* root = wrUIBuilder::sharedUIBuilder()->buildNode("sample_screen.json", &owner,
                                                                  engine::Size(kWidth, kHeight));
    ASSERT_NE(root, nullptr);
    m_scene->addChild(root);
    // The states are changed after the build, so the dump must read them live and not from the
    // description.
    dynamic_cast<wrToggledNode*>(owner.nodes["lamp"].get())->setState(1);
    dynamic_cast<wrButton*>(owner.nodes["play"].get())->setEnabled(false);
    const Expected cases[] = {
        {"play", "wrButton", " enabled=false"},
        {"sound", "wrToggle", " state=0 enabled=true"},
        {"lamp", "wrToggledNode", " state=1"},
        {"counter", "wrLabelCounter", " text=\"042 pts\""}, // its description starts it at 42
        {"title_panel", "wrScaledSprite", ""},
    };
    for (const Expected& c : cases) {
        // The name is checked first because operator[] on the map would insert an empty entry for
        // a missing one.
        ASSERT_EQ(owner.nodes.count(c.name), 1u) << c.name;
        const engine::Node* node = owner.nodes[c.name].get();
        EXPECT_EQ(node->getBuildName(), c.name);
        EXPECT_EQ(engine::SceneDump::className(node), c.className) << c.name;
        EXPECT_EQ(fields(node), c.fields) << c.name;
    }
    EXPECT_EQ(root->getBuildName(), "") << "the root was neither bound nor an instance";
}

TEST_F(DumpFieldsTest, ALocalisedLabelShowsItsTextAndKey) {
    // No owner is passed, yet the label takes its build name from the bind key.
    auto* label = buildAs<engine::Node>(R"({"__type": "label", "__bind_to_owner": "title",
                                            "__data": {"text": "menu/play", "localized": true}})");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getBuildName(), "title");
    const std::string english = fields(label);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(english.rfind(" text=\"", 0), 0u) << english;
    EXPECT_NE(english.find(" key=\"menu/play\""), std::string::npos) << english;
    EXPECT_EQ(english.find("text=\"menu/play\""), std::string::npos) << "the key was shown, not its text: " << english;
    auto* plain = buildAs<engine::Node>(R"({"__type": "label", "__data": {"text": "Ä \"quoted\""}})");
    ASSERT_NE(plain, nullptr);
    // Quotes in the text are escaped with a backslash, while the non-ASCII letter is written as it
    // is.
    EXPECT_EQ(fields(plain), " text=\"Ä \\\"quoted\\\"\"");
}

TEST_F(DumpFieldsTest, ABaseSceneShowsWhetherItIsLocked) {
    PlainScene* scene = PlainScene::create();
    ASSERT_NE(scene, nullptr);
    // The field is present even when the scene is not locked.
    EXPECT_EQ(fields(scene), " locked=false");
    scene->lock();
    EXPECT_EQ(fields(scene), " locked=true");
    scene->unlock();
    EXPECT_EQ(fields(scene), " locked=false");
}
