#pragma once

// The praise and result screens on the game screens' offscreen view (tests/support/GameScreenTest.h),
// with descriptions, texts, a brain table and sounds of their own added to its throw-away
// package, a writable directory of each test's own (statistics.dat, the user defaults), and a
// record of the effects played. The natives of the host's Java classes are bound, the rate-us
// logic is set up with thresholds it never reaches (a test that wants the prompt sets it up
// again), and no share is pending.

#include "app/Natives.h"
#include "engine/base/Clock.h"
#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"
#include "engine/media/SimpleAudioEngine.h"
#include "engine/scene/Director.h"
#include "game/navigation/KrScene.h"
#include "game/navigation/KrSoundManager.h"
#include "game/play/KrGlobalData.h"
#include "game/services/KrChartboost.h"
#include "game/services/KrFacebook.h"
#include "game/services/KrRateUs.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/services/wrFacebook.h"
#include "kit/services/wrFacebookImpl.h"
#include "kit/services/wrKiipKit.h"
#include "kit/services/wrRateUs.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrLabel.h"
#include "tests/game/play/GamePlayTestSupport.h"
#include "tests/kit/services/ServiceJournal.h"
#include "tests/support/GameScreenTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace playtest {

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
        m_dir = useOwnWritableDirectory();
        writePackage();
        ASSERT_TRUE(kerrow::registerNatives(lbtest::jvm()));
        ASSERT_TRUE(wrenlib::wrLocalizationManager::getInstance()->loadLocalization(m_package->path("loc/play.json").c_str()));
        lbtest::host::answerString("wrAlertViewHelper", "createAlertView", "alert");
        lbtest::host::answerString("KrAppVersion", "appVersion", "1.0");
        engine::Clock::set(1700000000.0);
        ASSERT_TRUE(kerrow::KrRateUs::getInstance()->init(rateUsConfig(1000).c_str()));
        if (facebook()->isBusy()) servicejournal::FromJava("com/wrenlib/wrFacebook").call("native_onFacebookShareSucceeded");
        // A result screen needs a best result to compare with, and every result must be in the
        // brain scale: the results used stay between 10 and 100.
        if (kerrow::KrGlobalData::getInstance()->getMaxResult() < 10) kerrow::KrGlobalData::getInstance()->setMaxResult(10);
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
        wrenlib::wrRateUs::getInstance()->setDelegate(nullptr);
        kerrow::KrChartboost::getInstance()->setDelegate(nullptr);
        kerrow::KrFacebook::getInstance()->setDelegate(nullptr);
        wrenlib::wrKiipKit::getInstance()->setDelegate(nullptr);
        engine::Clock::useSystemTime();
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
        m_package->write("loc/play.json", R"({"default_language": "en", "supported_languages": {"en": "play_en.json", "de": "play_de.json"}})");
        m_package->write("loc/play_en.json", R"({
 "ui_kit": {"move_result_scene": {"caption": "Ladybugs found"},
            "game_result_scene": {"result_caption": "Found", "brain_caption": "Like the brain of", "new_best": "New best!"}},
 "move_result": {"min_index": "0", "max_index": "5", "0": "Praise zero", "1": "Praise one", "2": "Praise two",
                 "3": "Praise three", "4": "Praise four", "5": "Out of range"},
 "weight": {"unit": "grams"},
 "animals": {"ant": "Ant", "bee": "Bee", "cat": "Cat"},
 "facebook_share": {"name": "Ladybug Brain", "caption": "%d ladybugs: %s, like a %s", "network_alert": "No network"}})");
        m_package->write("loc/play_de.json", R"({
 "ui_kit": {"move_result_scene": {"caption": "Gefunden"},
            "game_result_scene": {"result_caption": "Gefunden", "brain_caption": "Wie das Gehirn von", "new_best": "Rekord!"}},
 "move_result": {"min_index": "0", "max_index": "1", "0": "Gut"},
 "weight": {"unit": "Gramm"},
 "animals": {"ant": "Ameise", "bee": "Biene", "cat": "Katze"},
 "facebook_share": {"name": "Marienkäfer", "caption": "%d: %s, %s", "network_alert": "Kein Netz"}})");
        m_package->write("ui/custom/game_result_scene/game_result_scene.json", R"({
 "__type": "node", "__data": {"content_size_x": 360, "content_size_y": 480},
 "__children": [
  {"__type": "label", "__bind_to_owner": "label_result", "__data": {"text": "-", "position_x": 40, "position_y": 420}},
  {"__type": "sprite", "__bind_to_owner": "sprite_best_result", "__data": {"filename": "images/panel.png", "position_x": 200, "position_y": 400},
   "__children": [{"__type": "label", "__data": {"text": "ui_kit/game_result_scene/new_best", "localized": true}}]},
  {"__type": "sprite", "__bind_to_owner": "sprite_result_unit", "__data": {"filename": "images/arrow.png", "position_x": 40, "position_y": 330}},
  {"__type": "label", "__data": {"text": "ui_kit/game_result_scene/brain_caption", "localized": true, "position_x": 40, "position_y": 300}},
  {"__type": "label", "__bind_to_owner": "label_animal", "__data": {"text": "-", "position_x": 40, "position_y": 260}},
  {"__type": "label", "__bind_to_owner": "label_weight", "__data": {"text": "-", "position_x": 40, "position_y": 220}},
  {"__type": "button_sprite", "__bind_to_owner": "button_back",
   "__data": {"position_x": 40, "position_y": 40, "filename_normal": "images/button.png"}},
  {"__type": "button_sprite", "__bind_to_owner": "button_share",
   "__data": {"position_x": 200, "position_y": 40, "filename_normal": "images/button.png", "filename_disabled": "images/button_disabled.png"}}]})");
        m_package->write("ui/custom/game_result_scene/left_node.json", R"({
 "__type": "node", "__data": {"content_size_x": 11, "content_size_y": 11},
 "__children": [{"__type": "sprite", "__data": {"filename": "images/arrow.png"}}]})");
        m_package->write("ui/custom/game_result_scene/right_node.json", R"({
 "__type": "node", "__data": {"content_size_x": 12, "content_size_y": 12},
 "__children": [{"__type": "sprite", "__data": {"filename": "images/arrow.png"}}]})");
        m_package->write("ui/custom/game_result_scene/alert_rate_us_android.json", R"({"__type": "alert_view", "__data": {
 "title": "Rate?", "message": "Do you like it?", "cancel_button_index": 0, "array_of_buttons": ["No", "Later", "Rate"]}})");
        m_package->write("settings/animals.json", brainTable());
        m_package->write("play_sounds.json", R"({"background": "sounds/background.wav", "button": "sounds/button.wav",
 "best_result": "sounds/best_result.wav"})");
        lbtest::writeWav(m_package->path("sounds/best_result.wav"), 0.1, 660);
    }

    // The brain scale of the package: result r is an ant, a bee or a cat (r % 3) whose brain
    // weighs r + 0.25 for odd r and r for even r.
    static std::string animalFor(int result) {
        static const char* const names[] = {"ant", "bee", "cat"};
        return names[result % 3];
    }
    static float weightFor(int result) { return result % 2 == 1 ? static_cast<float>(result) + 0.25f : static_cast<float>(result); }
    static std::string brainTable() {
        std::string json = "[";
        for (int result = 1; result <= 100; ++result) {
            json += (result > 1 ? ", " : "") + std::string("{\"animal\": \"animals/") + animalFor(result) +
                    "\", \"weight\": " + std::to_string(weightFor(result)) + "}";
        }
        return json + "]";
    }
    // A rate-us configuration: no days to wait, uses and significant events above the given
    // number, no reminding period.
    std::string rateUsConfig(int uses) const {
        return m_package->write("rate_us_" + std::to_string(uses) + ".json",
                                "{\"days_until_prompt\": 0, \"uses_until_prompt\": " + std::to_string(uses) +
                                    ", \"significant_events_until_prompt\": 0, \"days_before_reminding\": 0}");
    }
    // The next significant event shows the rate-us prompt.
    void promptIsDue() {
        ASSERT_TRUE(kerrow::KrRateUs::getInstance()->init(rateUsConfig(0).c_str()));
        lbtest::host::answerBoolean("wrNetworkStatus", "getInternetConnected", true);
        wrenlib::wrRateUs::getInstance()->appLaunched(false);
    }
    static wrenlib::wrFacebookImpl* facebook() {
        return static_cast<wrenlib::wrFacebookImpl*>(wrenlib::wrFacebook::getInstance());
    }
    // The analytics events logged so far, each with its parameters (decoded from the JSON text
    // the host received; empty when none).
    static std::vector<std::pair<std::string, std::map<std::string, std::string>>> events() {
        std::vector<std::pair<std::string, std::map<std::string, std::string>>> out;
        for (const std::string& line : lbtest::host::journalJson()) {
            auto* entry = engine::objectCast<engine::Dictionary>(
                wrenlib::wrKeyedArchiver::unarchiveObjectWithData(nullptr, engine::String::create(line)));
            if (entry == nullptr) continue;
            auto* cls = engine::objectCast<engine::String>(entry->objectForKey("class"));
            auto* method = engine::objectCast<engine::String>(entry->objectForKey("method"));
            auto* args = engine::objectCast<engine::Array>(entry->objectForKey("args"));
            if (cls == nullptr || method == nullptr || args == nullptr || cls->getString() != "wrFlurry" ||
                method->getString() != "logEvent" || args->count() == 0) {
                continue;
            }
            auto* name = engine::objectCast<engine::String>(args->objectAtIndex(0));
            std::map<std::string, std::string> parameters;
            auto* json = args->count() > 1 ? engine::objectCast<engine::String>(args->objectAtIndex(1)) : nullptr;
            if (auto* decoded = engine::objectCast<engine::Dictionary>(wrenlib::wrKeyedArchiver::unarchiveObjectWithData(nullptr, json))) {
                for (const auto& member : *decoded) {
                    auto* value = engine::objectCast<engine::String>(member.value);
                    parameters[member.stringKey] = value != nullptr ? value->getString() : "<not a string>";
                }
            }
            out.push_back({name != nullptr ? name->getString() : "<none>", parameters});
        }
        return out;
    }
    static std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& event : events()) names.push_back(event.first);
        return names;
    }
    // The journal's calls of the class, as servicejournal::calls gives them.
    static std::vector<std::string> callsOf(const char* className) { return servicejournal::calls({className}); }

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
    // A finger down and up on the middle of the node, in view pixels.
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const engine::Point world = node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
        const engine::Rect& port = m_view->getViewPortRect();
        float x = port.origin.x + world.x * m_view->getScaleX();
        float y = static_cast<float>(kHeight) - (port.origin.y + world.y * m_view->getScaleY());
        int id = 1;
        m_view->handleTouchesBegin(1, &id, &x, &y);
        m_view->handleTouchesEnd(1, &id, &x, &y);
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
