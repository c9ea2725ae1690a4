#pragma once

// The praise and result screens on the game screens' offscreen view (tests/support/GameScreenTest.h),
// with descriptions, texts, a brain table and sounds of their own added to its throw-away
// package, a writable directory of each test's own (statistics.dat, the user defaults), and a
// record of the effects played.

#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"
#include "engine/media/SimpleAudioEngine.h"
#include "engine/scene/Director.h"
#include "game/navigation/KrScene.h"
#include "game/navigation/KrSoundManager.h"
#include "game/play/KrGlobalData.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrLabel.h"
#include "tests/support/GameScreenTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace playtest {

inline engine::Director* director() { return engine::Director::getInstance(); }

// The text a label shows; "<none>" without label or text.
inline std::string shown(const wrenlib::wrLabel* label) {
    engine::String* text = label != nullptr ? label->getLocalizedText() : nullptr;
    return text != nullptr ? text->getString() : "<none>";
}

// The buttons below a node, depth first.
inline void collectButtons(engine::Node* node, std::vector<wrenlib::wrButton*>& out) {
    if (auto* button = dynamic_cast<wrenlib::wrButton*>(node)) out.push_back(button);
    if (engine::Array* children = node->getChildren()) {
        for (engine::Object* child : *children) collectButtons(static_cast<engine::Node*>(child), out);
    }
}


// A plain screen that stands in for the game scene below the praise screen.
class StandInScene : public kerrow::KrScene {
public:
    static StandInScene* create() {
        auto* scene = new StandInScene();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
};

class ResultScreensTest : public gametest::GameScreenTest {
protected:
    void SetUp() override {
        gametest::GameScreenTest::SetUp();
        if (HasFatalFailure()) return;
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::string(std::getenv("LB_WRITABLE_DIR")) + "/play-" + info->test_suite_name() + "-" + info->name() + "/";
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        engine::FileUtils::getInstance()->setWritablePath(m_dir);
        engine::UserDefault::destroyInstance();
        writePackage();
        ASSERT_TRUE(wrenlib::wrLocalizationManager::getInstance()->loadLocalization(m_package->path("loc/play.json").c_str()));
        ASSERT_TRUE(kerrow::KrSoundManager::getInstance()->loadConfig(m_package->path("play_sounds.json").c_str()));
        kerrow::KrGlobalData::setSoundOn(true);
        kerrow::KrGlobalData::getInstance()->setGameBugClicked(false);
        engine::SimpleAudioEngine::getInstance()->setCallListener(
            [this](const char* call, const std::string& name, const std::string&, bool) {
                if (std::string(call) == "effect") m_effects.push_back(name);
            });
        srand48(7);
    }
    void TearDown() override {
        engine::SimpleAudioEngine::getInstance()->setCallListener({});
        kerrow::KrSoundManager::getInstance()->stopBackgroundMusic();
        kerrow::KrGlobalData::getInstance()->setGameBugClicked(false);
        wrenlib::wrLocalizationManager::getInstance()->unloadLocalization();
        gametest::GameScreenTest::TearDown();
        engine::UserDefault::destroyInstance();
    }

    // The praise screen's description, texts with five praise titles (0 to 4) and a sixth entry
    // outside the range, a sound configuration with "best_result".
    virtual void writePackage() {
        m_package->write("ui/custom/move_result_scene/move_result_scene.json", R"({
 "__type": "node", "__data": {"content_size_x": 360, "content_size_y": 480},
 "__children": [
  {"__type": "label", "__bind_to_owner": "label_title", "__data": {"text": "title", "position_x": 40, "position_y": 400}},
  {"__type": "label", "__data": {"text": "ui_kit/move_result_scene/caption", "localized": true, "position_x": 40, "position_y": 300}},
  {"__type": "label", "__bind_to_owner": "label_result", "__data": {"text": "- / -", "position_x": 40, "position_y": 250}},
  {"__type": "button_sprite", "__bind_to_owner": "button_back",
   "__data": {"position_x": 40, "position_y": 100, "filename_normal": "images/button.png"}}]})");
        m_package->write("loc/play.json", R"({"default_language": "en", "supported_languages": {"en": "play_en.json"}})");
        m_package->write("loc/play_en.json", R"({
 "ui_kit": {"move_result_scene": {"caption": "Ladybugs found"},
            "game_result_scene": {"result_caption": "Found", "brain_caption": "Like the brain of", "new_best": "New best!"}},
 "move_result": {"min_index": "0", "max_index": "5", "0": "Praise zero", "1": "Praise one", "2": "Praise two",
                 "3": "Praise three", "4": "Praise four", "5": "Out of range"},
 "weight": {"unit": "grams"},
 "animals": {"ant": "Ant", "bee": "Bee", "cat": "Cat"},
 "facebook_share": {"name": "Ladybug Brain", "caption": "%d ladybugs: %s, like a %s", "network_alert": "No network"}})");
        m_package->write("play_sounds.json", R"({"background": "sounds/background.wav", "button": "sounds/button.wav",
 "best_result": "sounds/best_result.wav"})");
        lbtest::writeWav(m_package->path("sounds/best_result.wav"), 0.1, 660);
    }

    // Runs the scene as the only scene, without a transition.
    template <typename T>
    T* run(T* scene) {
        EXPECT_NE(scene, nullptr);
        if (scene == nullptr) return nullptr;
        director()->replaceScene(scene);
        step();
        EXPECT_EQ(director()->getRunningScene(), scene);
        return scene;
    }
    // Runs a stand-in for the game, then pushes the scene that make() gives over it, as the game
    // scene does (made after the stand-in's frame, which drains the autorelease pool).
    template <typename Make>
    auto pushOverGame(Make make) {
        run(StandInScene::create());
        auto* scene = make();
        EXPECT_NE(scene, nullptr);
        if (scene == nullptr) return scene;
        director()->pushScene(scene);
        step();
        EXPECT_EQ(director()->getRunningScene(), scene);
        return scene;
    }
    // Steps through a slide and the hand-over that follows it.
    void slide() { step(30); }
    int effectsNamed(const std::string& name) const {
        int n = 0;
        for (const std::string& effect : m_effects) n += effect == name ? 1 : 0;
        return n;
    }

    std::string m_dir;
    std::vector<std::string> m_effects;
};

} // namespace playtest
