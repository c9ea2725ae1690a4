/*
 * Checks how a dictionary of loosely typed entries becomes a node: the loader parses it into a
 * wrNodeDef, and buildNode carries the same values on to a live wrNode. Parsing is tested on a def
 * directly, so defaults, skipped keys, offsets, number conversion and colour text can each be
 * checked without building a node. The last test covers the loader registry, which is shared by
 * the whole process, so it has to leave the built-in entry as it found it.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/base/String.h"
#include "kit/ui/wrNodeDef.h"
#include "kit/ui/wrNodeLoader.h"
#include "kit/ui/wrUILoaderLibrary.h"
#include "kit/widgets/wrNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <variant>

using namespace wrenlib;

namespace {

using Value = std::variant<float, bool, const char*>;

// Boxes each value by the alternative the variant holds, so a test can also give a key the wrong
// type on purpose, such as text for a scale.
engine::Dictionary* dataWith(std::initializer_list<std::pair<const char*, Value>> entries) {
    engine::Dictionary* data = engine::Dictionary::create();
    for (const auto& [key, value] : entries) {
        // get_if yields null unless the variant holds that type, so the final branch is left with
        // text only and std::get cannot throw there.
        if (const float* f = std::get_if<float>(&value)) {
            data->setObject(engine::Float::create(*f), key);
        } else if (const bool* b = std::get_if<bool>(&value)) {
            data->setObject(engine::Bool::create(*b), key);
        } else {
            data->setObject(engine::String::create(std::get<const char*>(value)), key);
        }
    }
    return data;
}

// Every common key, with values that differ from a new Def's.
engine::Dictionary* fullData() {
    // Numbers need the f suffix: a plain int literal does not convert cleanly to one alternative
    // of Value. Both offsets are "none", so the position stays as written whatever reference size
    // the test passes.
    return dataWith({{"content_size_x", 40.f}, {"content_size_y", 30.f}, {"offset_x", "none"},
                     {"offset_y", "none"}, {"position_x", 5.f}, {"position_y", 6.f},
                     {"anchor_point_x", 0.5f}, {"anchor_point_y", 0.25f}, {"scale_x", 2.f}, {"scale_y", 3.f},
                     {"rotation", 45.f}, {"debug_draw", true}, {"debug_color", "ff000080"}, {"z_order", 7.f}});
}

class NodeLoaderTest : public testing::Test {
protected:
    // Declared before the loader because members are built in order and destroyed in reverse: the
    // pool is already open when create() runs, and the loader's reference is dropped before the
    // pool closes.
    engine::AutoreleasePoolScope pool;
    engine::Retained<wrNodeLoader> loader = wrNodeLoader::create();
};

} // namespace

TEST_F(NodeLoaderTest, NewDefHoldsTheInitialValues) {
    wrNodeDef* def = wrNodeDef::create();
    EXPECT_EQ(def->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(def->getAnchorPoint(), engine::Point(0, 0));
    EXPECT_EQ(def->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(def->getScale(), engine::Point(1, 1));
    EXPECT_EQ(def->getRotation(), 0);
    EXPECT_EQ(def->getZOrder(), 0);
    EXPECT_FALSE(def->getDebugDraw());
    EXPECT_EQ(def->getDebugColor(), engine::Color4F(0, 0, 0, 0));
}

TEST_F(NodeLoaderTest, ParseDataReadsEveryCommonKey) {
    wrNodeDef* def = wrNodeDef::create();
    loader->parseData(fullData(), def, {100, 100});
    EXPECT_EQ(def->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(def->getPosition(), engine::Point(5, 6));
    EXPECT_EQ(def->getAnchorPoint(), engine::Point(0.5f, 0.25f));
    EXPECT_EQ(def->getScale(), engine::Point(2, 3));
    EXPECT_EQ(def->getRotation(), 45);
    EXPECT_TRUE(def->getDebugDraw());
    // The last two digits are the alpha: hexadecimal 80 is 128, hence 128 / 255.
    EXPECT_EQ(def->getDebugColor(), engine::Color4F(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(def->getZOrder(), 7);
}

// A key of the wrong type counts as missing and is not converted: "big" leaves scale y at 5, and
// true does not turn the z order into 1. The axes are independent, so position_x alone gives (12,
// 0).
TEST_F(NodeLoaderTest, MissingOrMistypedKeysKeepTheDefValues) {
    wrNodeDef* def = wrNodeDef::create();
    def->setScale({4, 5});
    def->setZOrder(3);
    loader->parseData(dataWith({{"position_x", 12.f}, {"scale_y", "big"}, {"z_order", true}}), def, {200, 100});
    EXPECT_EQ(def->getPosition(), engine::Point(12, 0));
    EXPECT_EQ(def->getScale(), engine::Point(4, 5));
    EXPECT_EQ(def->getZOrder(), 3);
    EXPECT_EQ(def->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(def->getDebugColor(), engine::Color4F(0, 0, 0, 0));

    wrNodeDef* empty = wrNodeDef::create();
    // A null dictionary is accepted and leaves the def at its initial values.
    loader->parseData(nullptr, empty, {200, 100});
    EXPECT_EQ(empty->getScale(), engine::Point(1, 1));
}

TEST_F(NodeLoaderTest, NamedOffsetsAreMeasuredOnTheReferenceSize) {
    struct Case {
        const char* x;
        const char* y;
        engine::Size size;
        engine::Point expected;
    };
    // The name picks a base on its axis and the position is added to it. For 200 x 100 and -10,
    // "right" gives 200 - 10 = 190, "top" 100 - 10 = 90, and "center" 100 - 10 = 90 across and 50
    // - 10 = 40 up. Unrecognised names use base 0, which leaves -10.
    const Case cases[] = {
        {"right", "top", {200, 100}, {190, 90}},
        {"center", "center", {200, 100}, {90, 40}},
        {"left", "bottom", {200, 100}, {-10, -10}},
        {"none", "none", {200, 100}, {-10, -10}},
        {"Center", "Top", {200, 100}, {-10, -10}},  // case-sensitive
        {"top", "right", {200, 100}, {-10, -10}},   // names of the other axis mean nothing
        {"right", "top", {0, 0}, {-10, -10}},       // a build without a size
        {"", "", {200, 100}, {-10, -10}},
    };
    for (const Case& c : cases) {
        wrNodeDef* def = wrNodeDef::create();
        loader->parseData(dataWith({{"offset_x", c.x}, {"offset_y", c.y}, {"position_x", -10.f}, {"position_y", -10.f}}),
                          def, c.size);
        EXPECT_EQ(def->getPosition(), c.expected) << c.x << " " << c.y;
    }
}

TEST_F(NodeLoaderTest, ZOrderIsTruncatedTowardZero) {
    // Values beyond the int range are clamped to its ends. The minimum is spelled as a subtraction
    // because 2147483648 does not fit an int literal.
    const std::pair<float, int> cases[] = {{2.9f, 2}, {-2.9f, -2}, {0.5f, 0}, {-0.5f, 0}, {5.f, 5},
                                           {1e20f, 2147483647}, {-1e20f, -2147483647 - 1}};
    for (const auto& [z, expected] : cases) {
        wrNodeDef* def = wrNodeDef::create();
        loader->parseData(dataWith({{"z_order", z}}), def, {});
        EXPECT_EQ(def->getZOrder(), expected) << z;
    }
}

TEST_F(NodeLoaderTest, DebugColorTextIsOneHexadecimalNumber) {
    struct Case {
        const char* text;
        bool valid;
        engine::Color4F color;
    };
    // Short text is padded with zeros on the left, not the right: "ff" is 000000ff, which is black
    // with full alpha.
    const Case cases[] = {
        {"00ff00ff", true, {0, 1, 0, 1}},
        {"0x00ff00ff", true, {0, 1, 0, 1}},
        {"0X00FF00FF", true, {0, 1, 0, 1}},
        {"ff000080", true, {1, 0, 0, 128 / 255.0f}},
        {"FfFfFfFf", true, {1, 1, 1, 1}},
        {"ff0000", true, {0, 1, 0, 0}},  // read as the number 00ff0000
        {"ff", true, {0, 0, 0, 1}},
        {"", false, {0, 0, 0, 0}},
        {"0x", false, {0, 0, 0, 0}},
        {"red", false, {0, 0, 0, 0}},
        {"ff00ff0g", false, {0, 0, 0, 0}},
        {"1ff00ff00", false, {0, 0, 0, 0}},  // more than 32 bits
        {" ff0000ff", false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // 9 lies outside the colour range, so an untouched value shows that a failed parse does
        // not write to its output. getColor has no way to report failure and returns transparent
        // black for the same text.
        engine::Color4F parsed(9, 9, 9, 9);
        EXPECT_EQ(wrNodeLoader::parseColor(c.text, &parsed), c.valid) << c.text;
        EXPECT_EQ(wrNodeLoader::getColor(c.text), c.color) << c.text;
        if (!c.valid) {
            EXPECT_EQ(parsed, engine::Color4F(9, 9, 9, 9)) << c.text;
        }
    }
    EXPECT_FALSE(wrNodeLoader::parseColor(nullptr, nullptr));
}

TEST_F(NodeLoaderTest, BuildNodeAppliesTheDescriptionToANewNode) {
    engine::Node* built = loader->buildNode(fullData(), nullptr, {100, 100});
    auto* node = dynamic_cast<wrNode*>(built);
    // Fatal, because the lines below dereference the cast result.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(node->getPosition(), engine::Point(5, 6));
    EXPECT_EQ(node->getAnchorPoint(), engine::Point(0.5f, 0.25f));
    EXPECT_EQ(node->getScaleX(), 2);
    EXPECT_EQ(node->getScaleY(), 3);
    EXPECT_EQ(node->getRotation(), 45);
    EXPECT_EQ(node->getZOrder(), 7);
    EXPECT_TRUE(node->getDebugDraw());
    EXPECT_EQ(node->getDebugColor(), engine::Color4F(1, 0, 0, 128 / 255.0f));
    // No key in the data asks for cascading or visibility; a built node has them on anyway.
    EXPECT_TRUE(node->isCascadeOpacityEnabled());
    EXPECT_TRUE(node->isCascadeColorEnabled());
    EXPECT_TRUE(node->isVisible());
}

TEST_F(NodeLoaderTest, CascadingTintsAndFadesTheChildren) {
    wrNode* node = wrNode::create(wrNodeDef::create());
    ASSERT_NE(node, nullptr);
    engine::NodeRGBA* child = engine::NodeRGBA::create();
    // The child is added before the opacity and colour are set, so the setters must reach children
    // already attached. The child itself is given neither value.
    node->addChild(child);
    node->setOpacity(128);
    node->setColor({255, 0, 0});
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B({255, 0, 0}));
}

TEST(UILoaderLibraryTest, RegistryLooksLoadersUpByName) {
    engine::AutoreleasePoolScope pool;
    wrUILoaderLibrary* library = wrUILoaderLibrary::sharedUILoadelLibrary();
    EXPECT_EQ(library, wrUILoaderLibrary::sharedUILoadelLibrary());
    wrUILoader* builtIn = library->getLoader("node");
    ASSERT_NE(dynamic_cast<wrNodeLoader*>(builtIn), nullptr);
    EXPECT_EQ(library->getLoader(""), nullptr);
    EXPECT_EQ(library->getLoader("never_registered"), nullptr);
    EXPECT_EQ(library->getLoader(nullptr), nullptr);

    // Holds a reference while the entry is replaced, so the built-in loader survives to be put
    // back even if the library drops its own.
    engine::Retained<wrUILoader> keepBuiltIn = builtIn;
    wrNodeLoader* replacement = wrNodeLoader::create();
    library->registerLoader("node", replacement);
    EXPECT_EQ(library->getLoader("node"), replacement);
    library->registerLoader("scene", wrNodeLoader::create());
    EXPECT_NE(library->getLoader("scene"), nullptr);
    EXPECT_NE(library->getLoader("scene"), library->getLoader("node"));
    library->unregisterLoader("scene");
    EXPECT_EQ(library->getLoader("scene"), nullptr);
    library->unregisterLoader("scene");  // nothing registered: no effect
    // Restores the shared registry for later tests. The only fatal assertion comes before the
    // replacement, so a failed check in between cannot skip this step.
    library->registerLoader("node", keepBuiltIn);
    EXPECT_EQ(library->getLoader("node"), builtIn);
}
