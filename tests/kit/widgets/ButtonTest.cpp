/*
 * Drives buttons, toggles and toggled nodes with simulated touches and checks their states, their
 * visible nodes and the calls they make. Widgets are built from JSON descriptions, and a touch is
 * followed by its id through begin, move, end or cancel. The fixture's Owner receives both the
 * bind requests and the handler calls. Its counters run on through a test, so an expected click
 * count includes the clicks made earlier in that test, and inserting a tap shifts the later
 * numbers. The last tests cover locks passed down a scene and what happens when a toggle dies or
 * touches are switched off in mid-press.
 */
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "kit/ui/wrBaseScene.h"
#include "kit/ui/wrUINodeBinding.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrSprite.h"
#include "kit/widgets/wrTableLayoutNode.h"
#include "kit/widgets/wrToggle.h"
#include "kit/widgets/wrToggledNode.h"
#include "tests/kit/widgets/WidgetTestSupport.h"

#include <map>

using namespace wrenlib;

namespace {

// The owner of a screen: takes bound nodes and counts clicks.
class Owner : public engine::Object, public wrUINodeBinding {
public:
    // Keeps a reference to the node under its bind name; a second node with the same name would
    // replace the first.
    bool onBindRequest(const char* name, engine::Node* node) override {
        bound[name] = node;
        return true;
    }
    // The state is copied here because the button returns to normal once the handler is done, so a
    // test could not read it afterwards.
    void onClick(wrButton* button) {
        ++clicks;
        stateDuringClick = button->getState();
    }
    // Notes the state the toggle has before it advances; the returned answer decides whether it
    // advances at all.
    bool onToggle(wrToggle* toggle) {
        statesSeen.push_back(toggle->getState());
        return answer;
    }
    std::map<std::string, engine::Retained<engine::Node>> bound;
    int clicks = 0;
    // Stays -1 until the first click arrives.
    int stateDuringClick = -1;
    std::vector<unsigned> statesSeen;
    bool answer = true;
};

// Claims every touch below the buttons, to see which touches pass through.
class Catcher : public engine::Layer {
public:
    // The creation reference goes to the autorelease pool, so the caller must add the layer to a
    // parent to keep it.
    static Catcher* create() {
        auto* layer = new Catcher();
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool touchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Holds the Owner that both builders below wire up as click target. The test framework makes a new
// fixture for each test, so the counters start at zero every time.
class ButtonTest : public widgettest::WidgetTest {
protected:
    // Builds a button covering x 100..200 and y 100..140. The extra text is pasted inside "__data"
    // right after the last value, so it must start with a comma, as in ", \"enabled\": false". A
    // failed build comes back as null, which the caller has to assert on before using the button.
    wrButton* plainButton(const char* extra = "") {
        wrButton* button = place<wrButton>(std::string(R"({"__type": "button", "__data": {"content_size_x": 100,
            "content_size_y": 40, "position_x": 100, "position_y": 100)") + extra + "}}");
        if (button != nullptr) {
            button->setTarget(&owner);
            button->setSelector(wrbutton_selector(Owner::onClick));
        }
        return button;
    }
    // Here the literal already ends in a comma, so files must be one or more key-value pairs
    // without a leading comma; an empty string would leave invalid JSON. No content size is given,
    // because it comes from the normal image.
    wrButton* spriteButton(const char* files) {
        wrButton* button = place<wrButton>(std::string(R"({"__type": "button_sprite", "__data": {"position_x": 100,
            "position_y": 100, )") + files + "}}");
        if (button != nullptr) {
            button->setTarget(&owner);
            button->setSelector(wrbutton_selector(Owner::onClick));
        }
        return button;
    }
    Owner owner;
};

} // namespace

TEST_F(ButtonTest, PlainButtonIsHitOnItsRectangleAndClicksOnRelease) {
    // Built by hand rather than with plainButton, since it needs a child to show that a press
    // leaves ordinary children alone.
    wrButton* button = place<wrButton>(R"({"__type": "button", "__data": {"content_size_x": 100,
        "content_size_y": 40, "position_x": 100, "position_y": 100},
        "__children": [{"__type": "node", "__data": {"content_size_x": 10, "content_size_y": 10}}]})");
    ASSERT_NE(button, nullptr);
    button->setTarget(&owner);
    button->setSelector(wrbutton_selector(Owner::onClick));
    auto* child = static_cast<engine::Node*>(button->getChildren()->objectAtIndex(0));
    // A plain button has no state nodes, so it is its own current node and its own rectangle is
    // what touches are tested against.
    EXPECT_EQ(button->getCurrentNode(), button);

    tap(99, 120);   // left of it
    tap(150, 141);  // above it
    EXPECT_EQ(owner.clicks, 0);
    touchBegin(1, 100, 100);  // the corner counts
    EXPECT_EQ(button->getState(), wrButton::kStatePressedInside);
    EXPECT_TRUE(child->isVisible());
    // The end lies on the opposite corner, x 200 and y 140, so both edges of the rectangle count
    // as inside.
    touchEnd(1, 200, 140);
    EXPECT_EQ(owner.clicks, 1);
    // The handler ran while the button still showed its press.
    EXPECT_EQ(owner.stateDuringClick, wrButton::kStatePressedInside);
    EXPECT_EQ(button->getState(), wrButton::kStateNormal);
    EXPECT_TRUE(child->isVisible());
}

TEST_F(ButtonTest, MovingOutAndBackIn) {
    wrButton* button = plainButton();
    ASSERT_NE(button, nullptr);
    touchBegin(1, 150, 120);
    // The right edge is at x 200, so 300 is outside. The button keeps following the touch and only
    // changes its state.
    touchMove(1, 300, 120);
    EXPECT_EQ(button->getState(), wrButton::kStatePressedOutside);
    touchEnd(1, 300, 120);
    EXPECT_EQ(owner.clicks, 0);
    EXPECT_EQ(button->getState(), wrButton::kStateNormal);

    touchBegin(1, 150, 120);
    touchMove(1, 300, 120);
    // Coming back inside restores the press, so the release that follows clicks.
    touchMove(1, 160, 110);
    EXPECT_EQ(button->getState(), wrButton::kStatePressedInside);
    touchEnd(1, 160, 110);
    EXPECT_EQ(owner.clicks, 1);

    // Released outside after moving in: no click; cancelled: no click.
    touchBegin(1, 150, 120);
    // No move comes before this end, so the position of the end itself has to be tested; the last
    // known state would still say inside.
    touchEnd(1, 10, 10);
    touchBegin(1, 150, 120);
    touchCancel(1, 150, 120);
    EXPECT_EQ(owner.clicks, 1);
    EXPECT_EQ(button->getState(), wrButton::kStateNormal);
}

TEST_F(ButtonTest, SecondFingerIsRefusedAndPassesOn) {
    // Added before the button, so the button is offered touches first and the catcher sees only
    // what the button does not claim.
    Catcher* catcher = Catcher::create();
    catcher->setTouchEnabled(true);
    m_scene->addChild(catcher);
    wrButton* button = plainButton();
    ASSERT_NE(button, nullptr);
    touchBegin(1, 150, 120);
    EXPECT_EQ(catcher->began, 0);  // swallowed by the button
    touchBegin(2, 160, 120);
    EXPECT_EQ(catcher->began, 1);  // refused, offered further
    // Touch 2 ends inside the rectangle, yet the button follows touch 1 only, so this neither
    // clicks nor ends the press.
    touchEnd(2, 160, 120);
    EXPECT_EQ(owner.clicks, 0);
    touchEnd(1, 150, 120);
    EXPECT_EQ(owner.clicks, 1);
}

TEST_F(ButtonTest, InvisibleAncestorsDisabledAndLockedButtonsRefuse) {
    // A separate parent lets the test hide an ancestor while the button's own visible flag stays
    // true.
    engine::Node* parent = engine::Node::create();
    m_scene->addChild(parent);
    wrButton* button = buildAs<wrButton>(R"({"__type": "button", "__data": {"content_size_x": 100,
        "content_size_y": 40, "position_x": 100, "position_y": 100}})");
    ASSERT_NE(button, nullptr);
    button->setTarget(&owner);
    button->setSelector(wrbutton_selector(Owner::onClick));
    parent->addChild(button);
    parent->setVisible(false);
    tap(150, 120);
    EXPECT_EQ(owner.clicks, 0);
    parent->setVisible(true);
    tap(150, 120);
    EXPECT_EQ(owner.clicks, 1);

    // Locks are counted: two locks and one unlock leave a count of 1, and the button still refuses
    // touches.
    button->lock();
    button->lock();
    button->unlock();
    EXPECT_TRUE(button->getLocked());
    tap(150, 120);
    EXPECT_EQ(owner.clicks, 1);
    button->unlock();
    button->unlock();  // never below zero
    EXPECT_EQ(button->getLockCount(), 0);
    tap(150, 120);
    EXPECT_EQ(owner.clicks, 2);

    // A lock during a press ends it without a click; the claimed touch is ignored after.
    touchBegin(1, 150, 120);
    button->lock();
    EXPECT_EQ(button->getState(), wrButton::kStateNormal);
    button->unlock();
    // Unlocking does not bring the press back, so this end finds a button in its normal state and
    // makes no click.
    touchEnd(1, 150, 120);
    EXPECT_EQ(owner.clicks, 2);

    // Disabling is separate from locking: it has a state of its own and is a flag, undone by a
    // single setEnabled(true).
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), wrButton::kStateDisabled);
    tap(150, 120);
    EXPECT_EQ(owner.clicks, 2);
    button->setEnabled(true);
    tap(150, 120);
    EXPECT_EQ(owner.clicks, 3);

    // Touch switched off: no registration while on stage.
    button->setTouchEnabled(false);
    tap(150, 120);
    EXPECT_EQ(owner.clicks, 3);
    button->setTouchEnabled(true);
    tap(150, 120);
    EXPECT_EQ(owner.clicks, 4);
}

TEST_F(ButtonTest, SpriteButtonStateNodes) {
    // With only a normal image there is nothing to swap to, so that image must stay visible while
    // pressed and while disabled.
    wrButton* only = spriteButton(R"("filename_normal": "images/panel.png")");
    ASSERT_NE(only, nullptr);
    ASSERT_NE(only->getNodeNormal(), nullptr);
    EXPECT_EQ(only->getNodeSelected(), nullptr);
    // The size is that of the image, 100 x 40, and the state node is centred in it at (50, 20).
    EXPECT_EQ(only->getContentSize(), engine::Size(100, 40));
    EXPECT_EQ(only->getNodeNormal()->getPosition(), engine::Point(50, 20));
    touchBegin(1, 150, 120);
    EXPECT_TRUE(only->getNodeNormal()->isVisible());
    touchEnd(1, 150, 120);
    EXPECT_EQ(owner.clicks, 1);
    // Reset so that the second half of the test counts its clicks from zero.
    owner.clicks = 0;
    only->setEnabled(false);
    EXPECT_TRUE(only->getNodeNormal()->isVisible());
    EXPECT_EQ(only->getCurrentNode(), only->getNodeNormal());
    // Both buttons stand at (100, 100); the first is taken away so that it cannot interfere with
    // touches meant for the second.
    only->removeFromParent();

    wrButton* full = spriteButton(R"("filename_normal": "images/panel.png",
        "filename_selected": "images/button_selected.png", "filename_disabled": "images/button_disabled.png")");
    ASSERT_NE(full, nullptr);
    engine::Node* normal = full->getNodeNormal();
    engine::Node* selected = full->getNodeSelected();
    engine::Node* disabled = full->getNodeDisabled();
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    EXPECT_FALSE(disabled->isVisible());
    // The selected image (120 x 60) is larger than the normal one (100 x 40): it covers
    // x 90..210, y 90..150 once pressed.
    touchBegin(1, 150, 120);
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    // The point (205, 145) lies outside the normal image, x 100..200 and y 100..140, but inside
    // the selected one. The press stays inside because the hit test uses the node currently shown.
    touchMove(1, 205, 145);
    EXPECT_EQ(full->getState(), wrButton::kStatePressedInside);
    touchEnd(1, 205, 145);
    EXPECT_EQ(owner.clicks, 1);
    EXPECT_TRUE(normal->isVisible());

    // Disabled during a press: no click, disabled image; enabled again: normal image.
    touchBegin(1, 150, 120);
    // The press ends here, not at the later touch end, and the disabled image replaces the
    // selected one at once.
    full->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(selected->isVisible());
    touchEnd(1, 150, 120);
    EXPECT_EQ(owner.clicks, 1);
    full->setEnabled(true);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(disabled->isVisible());

    // Leaving the stage ends a press.
    touchBegin(1, 150, 120);
    // This reference keeps the button alive after its parent lets go of it, so its state can still
    // be read; the release below balances it.
    full->retain();
    full->removeFromParent();
    EXPECT_EQ(full->getState(), wrButton::kStateNormal);
    full->release();
}

TEST_F(ButtonTest, NodeButtonBuildsItsStateNodesWithRootBinds) {
    // State nodes are given as full descriptions, so they can be of any type the builder knows.
    // The button is described as disabled, so it must start with its disabled node showing,
    // without a call to setEnabled.
    wrButton* button = place<wrButton>(R"({"__type": "button_node", "__data": {"enabled": false,
        "node_normal": {"__type": "sprite", "__data": {"filename": "images/panel.png"}, "__bind_to_owner": "face"},
        "node_disabled": {"__type": "label", "__data": {"text": "off"}, "__bind_to_root": "off_label"}}})",
                                       &owner);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(dynamic_cast<wrSprite*>(button->getNodeNormal()), nullptr);
    // No selected node was described, so the getter gives null.
    EXPECT_EQ(button->getNodeSelected(), nullptr);
    EXPECT_EQ(button->getState(), wrButton::kStateDisabled);
    EXPECT_TRUE(button->getNodeDisabled()->isVisible());
    EXPECT_FALSE(button->getNodeNormal()->isVisible());
    // A bind to the owner does reach the Owner from inside a state node.
    EXPECT_EQ(owner.bound["face"].get(), button->getNodeNormal());
    // A root bind inside a button's content goes to the button, which does not take binds.
    EXPECT_EQ(owner.bound.count("off_label"), 0u);
}

TEST_F(ButtonTest, TogglesAdvanceWhenTheHandlerAgrees) {
    // The third entry has an unknown type. It is left out and the indexes close up: three buttons
    // remain, with the panel image at index 2.
    const char* kToggle = R"({"__type": "toggle", "__data": {"position_x": 100, "position_y": 100,
        "array_of_buttons": [
            {"__type": "button_sprite", "__data": {"filename_normal": "images/on.png"}},
            {"__type": "button_sprite", "__data": {"filename_normal": "images/off.png"}},
            {"__type": "no_such_type"},
            {"__type": "button_sprite", "__data": {"filename_normal": "images/panel.png"}}]}})";
    wrToggle* toggle = place<wrToggle>(kToggle);
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->getButtons()->count(), 3u);
    // The size is that of the first button, 60 x 30, although the panel button is larger. The
    // buttons are centred at (30, 15), so with the toggle at (100, 100) a tap at (130, 115) hits
    // the middle of whichever one is shown.
    EXPECT_EQ(toggle->getContentSize(), engine::Size(60, 30));
    auto button = [&](unsigned i) { return static_cast<wrButton*>(toggle->getButtons()->objectAtIndex(i)); };
    EXPECT_TRUE(button(0)->isVisible());
    EXPECT_FALSE(button(1)->isVisible());
    EXPECT_EQ(button(0)->getPosition(), engine::Point(30, 15));

    // Without a target clicks do nothing.
    tap(130, 115);
    EXPECT_EQ(toggle->getState(), 0u);

    toggle->setTarget(&owner);
    toggle->setSelector(wrtoggle_selector(Owner::onToggle));
    // The handler sees 0, 1 and 2, each before the advance; after the third tap the state wraps
    // round to 0.
    for (int i = 0; i < 3; ++i) tap(130, 115);
    EXPECT_EQ(owner.statesSeen, (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(toggle->getState(), 0u);
    tap(130, 115);
    EXPECT_EQ(toggle->getState(), 1u);
    EXPECT_TRUE(button(1)->isVisible());
    EXPECT_FALSE(button(0)->isVisible());

    // The handler still runs but returns false, so the toggle stays at 1.
    owner.answer = false;
    tap(130, 115);
    EXPECT_EQ(toggle->getState(), 1u);

    // There are three states, 0 to 2. A state out of range is ignored, not clamped or wrapped.
    toggle->setState(5);
    EXPECT_EQ(toggle->getState(), 1u);
    toggle->setState(0);
    EXPECT_EQ(toggle->getState(), 0u);

    toggle->setEnabled(false);
    // Disabling reaches the hidden buttons as well, so one that is shown later is not left
    // enabled.
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(button(i)->getState(), wrButton::kStateDisabled);
    EXPECT_TRUE(button(0)->getNodeNormal()->isVisible());
    const std::size_t seen = owner.statesSeen.size();
    tap(130, 115);
    EXPECT_EQ(owner.statesSeen.size(), seen);
    toggle->setEnabled(true);
    // The answer is still false, so this tap shows only that the handler is called again.
    tap(130, 115);
    EXPECT_EQ(owner.statesSeen.size(), seen + 1);
}

TEST_F(ButtonTest, ToggledSpriteShowsOneImagePerState) {
    auto* node = place<wrToggledNode>(R"({"__type": "toggled_sprite", "__data": {
        "array_of_filenames": ["images/on.png", "images/panel.png"]}})");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->getNumberOfStates(), 2u);
    auto* first = static_cast<engine::Node*>(node->getNodes()->objectAtIndex(0));
    auto* second = static_cast<engine::Node*>(node->getNodes()->objectAtIndex(1));
    // The first image sets the size; the second, 100 x 40, is centred on it at (30, 15) and may
    // stick out.
    EXPECT_EQ(node->getContentSize(), engine::Size(60, 30));
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(second->getPosition(), engine::Point(30, 15));
    node->setState(1);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    // States run from 0 to 1 here, so 2 is ignored and the node stays at 1.
    node->setState(2);
    EXPECT_EQ(node->getState(), 1u);

    auto* nodes = place<wrToggledNode>(R"({"__type": "toggled_node", "__data": {"content_size_x": 80,
        "content_size_y": 20, "array_of_nodes": [
            {"__type": "label", "__data": {"text": "one"}}, {"__type": "label", "__data": {"text": "two"}}]}})");
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(nodes->getNumberOfStates(), 2u);
    // Without a list of nodes the build still succeeds, with the size from the description and no
    // state to switch to.
    auto* empty = place<wrToggledNode>(R"({"__type": "toggled_node", "__data": {"content_size_x": 80,
        "content_size_y": 20}})");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), engine::Size(80, 20));
    empty->setState(1);
    EXPECT_EQ(empty->getState(), 0u);
}

namespace {

// Adds nothing to the base scene but a way to create one, so the test exercises the base class's
// own lock and unlock.
class LockScene : public wrBaseScene {
public:
    static LockScene* create() {
        auto* scene = new LockScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
};

} // namespace

TEST_F(ButtonTest, SceneLockReachesButtonsInsideTogglesInsideTables) {
    LockScene* lockScene = LockScene::create();
    auto* table = buildAs<wrTableLayoutNode>(R"({"__type": "table_layout_node", "__data": {
        "number_of_rows": 1, "number_of_columns": 1, "array_of_nodes": [
        {"__type": "toggle", "__data": {"array_of_buttons": [
            {"__type": "button_sprite", "__data": {"filename_normal": "images/on.png"}},
            {"__type": "button_sprite", "__data": {"filename_normal": "images/off.png"}}]}}]}})");
    ASSERT_NE(table, nullptr);
    lockScene->addChild(table);
    // The cell holds the toggle itself, which shows that the lock has to pass through the table
    // and the toggle to reach a button.
    auto* toggle = dynamic_cast<wrToggle*>(table->getNodeForCell(0, 0, nullptr));
    ASSERT_NE(toggle, nullptr);
    auto* first = static_cast<wrButton*>(toggle->getButtons()->objectAtIndex(0));
    first->lock();  // locked on its own before the scene's lock
    lockScene->lock();
    lockScene->lock();
    // One lock of its own and two from the scene make 3.
    EXPECT_EQ(first->getLockCount(), 3);
    // The second button is hidden while the toggle is in state 0, and is locked all the same.
    EXPECT_TRUE(static_cast<wrButton*>(toggle->getButtons()->objectAtIndex(1))->getLocked());
    lockScene->unlock();
    // One scene unlock takes back both of the scene's locks: the count drops from 3 to 1, leaving
    // the button's own lock. The other button had only the scene's locks and drops to 0.
    EXPECT_EQ(first->getLockCount(), 1);
    EXPECT_EQ(static_cast<wrButton*>(toggle->getButtons()->objectAtIndex(1))->getLockCount(), 0);
}

// An owner may keep a button of a toggle (bound by name) longer than the toggle lives: the
// button must not call into the toggle that is gone.
TEST_F(ButtonTest, ButtonsOutlivingTheirToggleForgetIt) {
    // Declared outside the inner scope so that it outlives the pool, and with it the toggle.
    engine::Retained<wrButton> kept;
    {
        // The toggle is held only by this pool, so it is destroyed when the scope closes.
        engine::AutoreleasePoolScope pool;
        auto* toggle = buildAs<wrToggle>(R"({"__type": "toggle", "__data": {"array_of_buttons": [
            {"__type": "button_sprite", "__data": {"filename_normal": "images/on.png"}},
            {"__type": "button_sprite", "__data": {"filename_normal": "images/off.png"}}]}})");
        ASSERT_NE(toggle, nullptr);
        kept = static_cast<wrButton*>(toggle->getButtons()->objectAtIndex(0));
        // A toggle makes itself the target of its buttons; this is the pointer that would dangle
        // if the toggle did not clear it.
        ASSERT_EQ(kept->getTarget(), toggle);
    }
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->getTarget(), nullptr);
    // Called directly, since a button without a parent gets no touches.
    kept->onButtonClicked();  // nothing to call
}

// Switching touches off takes the button away from the dispatcher, so the touch it follows will
// not end for it: the press ends there, and the button takes new touches once switched on again.
TEST_F(ButtonTest, SwitchingTouchesOffDuringAPressEndsIt) {
    wrButton* button = plainButton();
    ASSERT_NE(button, nullptr);
    touchBegin(1, 150, 120);
    ASSERT_EQ(button->getState(), wrButton::kStatePressedInside);
    button->setTouchEnabled(false);
    EXPECT_EQ(button->getState(), wrButton::kStateNormal);
    // The end of the old touch must not be taken for a click by a button that has already given it
    // up.
    touchEnd(1, 150, 120);
    EXPECT_EQ(owner.clicks, 0);
    button->setTouchEnabled(true);
    tap(150, 120);
    EXPECT_EQ(owner.clicks, 1);
}
