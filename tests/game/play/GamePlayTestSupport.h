#pragma once

// The game field and the game scene on the game screens' offscreen view (GameScreenTest): the
// throw-away package gains a dot description (40 x 40 points) and a game screen whose field
// background is drawn at 0.4, so the whole field (400 points, 160 on screen) fits the 320 x 480
// frame with room around it. Each test gets a writable directory and a store of its own (a
// fresh installation: tutorial on, sound on), records the sounds played and seeds lrand48.
// The helpers before the fixture serve the praise and result screens' tests too.

#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"
#include "engine/media/SimpleAudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "game/navigation/KrSoundManager.h"
#include "game/play/KrDotNodeProtocol.h"
#include "game/play/KrDotNodeState.h"
#include "game/play/KrGameField.h"
#include "game/play/KrGlobalData.h"
#include "tests/game/OwnWritableDirectory.h"
#include "tests/support/GameScreenTest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace playtest {

// The scale at which the test screens draw the field.
constexpr float kFieldScale = 0.4f;
// One cell of the test dot description, in the dots' own points.
constexpr float kCell = 40.0f;

inline void writeGamePlayPackage(const kittest::TestPackage& package) {
    package.write("ui/custom/game_scene/game_field_part.json", R"({
 "__type": "node", "__data": {"content_size_x": 40, "content_size_y": 40},
 "__children": [
  {"__type": "toggled_sprite", "__bind_to_owner": "toggled_sprite_back",
   "__data": {"offset_x": "center", "offset_y": "center", "anchor_point_x": 0.5, "anchor_point_y": 0.5,
              "array_of_filenames": ["images/cell.png", "images/panel.png"]}},
  {"__type": "sprite", "__bind_to_owner": "bug_sprite",
   "__data": {"filename": "images/arrow.png", "offset_x": "center", "offset_y": "center",
              "anchor_point_x": 0.5, "anchor_point_y": 0.5}}]})");
    // The field background's centre is the screen's centre; the sound toggle sits top left, the
    // home button top right, the hint cloud near the top.
    package.write("ui/custom/game_scene/game_scene.json", R"({
 "__type": "node", "__data": {"content_size_x": 320, "content_size_y": 480},
 "__children": [
  {"__type": "sprite", "__bind_to_owner": "game_field_background",
   "__data": {"filename": "images/field.png", "offset_x": "center", "offset_y": "center",
              "anchor_point_x": 0.5, "anchor_point_y": 0.5, "scale_x": 0.4, "scale_y": 0.4},
   "__children": [
    {"__type": "sprite", "__bind_to_owner": "help_arrow",
     "__data": {"filename": "images/arrow.png", "position_x": 60, "position_y": 40, "anchor_point_x": 0.5,
                "z_order": 1}}]},
  {"__type": "sprite", "__bind_to_owner": "help_cloud",
   "__data": {"filename": "images/panel.png", "offset_x": "center", "offset_y": "top", "position_y": -100,
              "anchor_point_x": 0.5, "anchor_point_y": 0.5},
   "__children": [
    {"__type": "label", "__bind_to_owner": "label_help2",
     "__data": {"text": "Tap", "font_size": 12, "position_x": 0, "position_y": 20, "anchor_point_x": 1,
                "anchor_point_y": 0.5}},
    {"__type": "label", "__bind_to_owner": "label_help3",
     "__data": {"text": "the newest ladybug!", "font_size": 12, "position_x": 95, "position_y": 20,
                "anchor_point_x": 1, "anchor_point_y": 0.5}}]},
  {"__type": "toggle", "__bind_to_owner": "toggle_button_sound",
   "__data": {"position_x": 40, "position_y": 440, "anchor_point_x": 0.5, "anchor_point_y": 0.5,
              "array_of_buttons": [
     {"__type": "button_sprite", "__data": {"filename_normal": "images/off.png"}},
     {"__type": "button_sprite", "__data": {"filename_normal": "images/on.png"}}]}},
  {"__type": "button_sprite", "__bind_to_owner": "button_home",
   "__data": {"position_x": 270, "position_y": 440, "anchor_point_x": 0.5, "anchor_point_y": 0.5,
              "filename_normal": "images/button.png"}}]})");
}

inline engine::Director* director() { return engine::Director::getInstance(); }

using gametest::useOwnWritableDirectory;

// A name offered to a node's owner with the node, and whether the owner is to take it.
struct BindCase {
    const char* name;
    engine::Node* node;
    bool taken;
};

// Offers every case to the owner's onBindRequest and checks which it takes.
template <typename Owner, std::size_t N>
void expectBinds(Owner* owner, const BindCase (&cases)[N]) {
    for (const BindCase& c : cases) {
        EXPECT_EQ(owner->onBindRequest(c.name, c.node), c.taken) << (c.name != nullptr ? c.name : "(null)");
    }
}

// The first node of the tree (depth first) built under the name; null when none.
inline engine::Node* findByName(engine::Node* node, const std::string& name) {
    if (node == nullptr) return nullptr;
    if (node->getBuildName() == name) return node;
    if (engine::Array* children = node->getChildren()) {
        for (engine::Object* child : *children) {
            if (engine::Node* found = findByName(static_cast<engine::Node*>(child), name)) return found;
        }
    }
    return nullptr;
}

class GamePlayTest : public gametest::GameScreenTest {
protected:
    void SetUp() override {
        srand48(20240611);
        gametest::GameScreenTest::SetUp();
        if (HasFatalFailure()) return;
        m_dir = useOwnWritableDirectory();
        writeGamePlayPackage(*m_package);
        ASSERT_TRUE(kerrow::KrSoundManager::getInstance()->loadConfig(m_package->path("sounds.json").c_str()));
        kerrow::KrGlobalData::getInstance()->setGameBugClicked(false);
        kerrow::KrGlobalData::getInstance()->setLastGuessedBugs(0);
        engine::SimpleAudioEngine::getInstance()->setCallListener(
            [this](const char* call, const std::string& name, const std::string&, bool) {
                m_sounds.push_back(std::string(call) + " " + name);
            });
        kerrow::KrGlobalData::setSoundOn(true);
    }
    void TearDown() override {
        kerrow::KrGlobalData::setSoundOn(true);
        engine::SimpleAudioEngine::getInstance()->setCallListener({});
        kerrow::KrSoundManager::getInstance()->stopBackgroundMusic();
        kerrow::KrGlobalData::getInstance()->setGameBugClicked(false);
        gametest::GameScreenTest::TearDown();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath("");
    }

    // The effects played since the last call (names only), and forgets them.
    std::vector<std::string> takeEffects() {
        std::vector<std::string> effects;
        for (const std::string& sound : m_sounds) {
            if (sound.rfind("effect ", 0) == 0) effects.push_back(sound.substr(7));
        }
        m_sounds.clear();
        return effects;
    }

    // A touch at a world point (canvas points, origin bottom left), as the view delivers it.
    void touch(int phase, int id, const engine::Point& world) {
        const engine::Rect& port = m_view->getViewPortRect();
        const float x = world.x * m_view->getScaleX() + port.origin.x;
        const float y = (engine::Director::getInstance()->getWinSize().height - world.y) * m_view->getScaleY() + port.origin.y;
        switch (phase) {
        case 0: m_view->handleTouchesBegin(1, &id, &x, &y); break;
        case 1: m_view->handleTouchesMove(1, &id, &x, &y); break;
        case 2: m_view->handleTouchesEnd(1, &id, &x, &y); break;
        default: m_view->handleTouchesCancel(1, &id, &x, &y); break;
        }
    }
    void touchBegin(const engine::Point& p, int id = 1) { touch(0, id, p); }
    void touchMove(const engine::Point& p, int id = 1) { touch(1, id, p); }
    void touchEnd(const engine::Point& p, int id = 1) { touch(2, id, p); }
    void touchCancel(const engine::Point& p, int id = 1) { touch(3, id, p); }
    void tap(const engine::Point& p, int id = 1) {
        touchBegin(p, id);
        touchEnd(p, id);
    }

    // The world point of a dot's centre.
    static engine::Point centreOf(kerrow::KrGameField* field, int index) {
        engine::Node* dot = field->getDotAtIndex(static_cast<unsigned>(index))->getNode();
        const engine::Size& size = dot->getContentSize();
        return dot->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    }
    void tapDot(kerrow::KrGameField* field, int index) { tap(centreOf(field, index)); }
    // The indexes of the dots in the state.
    static std::vector<int> dotsIn(kerrow::KrGameField* field, kerrow::KrDotNodeState state) {
        std::vector<int> found;
        for (unsigned i = 0; i < field->getNumberOfDots(); ++i) {
            if (field->getDotAtIndex(i)->getState() == state) found.push_back(static_cast<int>(i));
        }
        return found;
    }

    std::string m_dir;
    std::vector<std::string> m_sounds;
};

} // namespace playtest
