/*
 * Prepares a complete small game environment before each test and takes it down afterwards.
 * writeGamePackage fills a fresh directory, fileListing turns its template folder into the JSON
 * the scripted host answers with, and GameScreenTest::SetUp joins the two. The order matters: the
 * files come first, then the search path and the host's answer, then the UI builder and the font
 * manager that load their configurations from the package. A test then moves time on with advance.
 */
#pragma once

// The game's screens on an offscreen GL view: a throw-away package (the kit's widget templates
// and images, small screen descriptions, fonts, a sound configuration with short WAV files)
// written into the temporary directory, the UI builder configured with it, the scripted host in
// use, and frames stepped with a fixed dt. The frame is 320 x 480 pixels and the design canvas
// 360 x 480 with the no-border policy, so the visible origin is (20, 0), not (0, 0).

#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"
#include "engine/data/UserDefault.h"
#include "engine/media/SimpleAudioEngine.h"
#include "engine/render/GLView.h"
#include "kit/resources/wrFontManager.h"
#include "kit/ui/wrUIBuilder.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/TestJvm.h"
#include "tests/support/TestPackage.h"
#include "tests/support/TestWav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

// The host's answer listing a directory's files, as its desktop side gives it.
inline std::string fileListing(const std::string& directory) {
    // Only regular files directly in the directory count; subdirectories are not entered. A
    // missing directory throws.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    // Directory iteration has no defined order, so sorting keeps the answer the same on every
    // machine.
    std::sort(files.begin(), files.end());
    std::string json = "{\"files\": [";
    // Paths go in unescaped, so they must hold no quotes or backslashes. Files a and b give
    // {"files": ["a", "b"]}, an empty directory {"files": []}.
    for (std::size_t i = 0; i < files.size(); ++i) json += (i > 0 ? ", \"" : "\"") + files[i] + "\"";
    return json + "]}";
}

// The package's files, relative to its root.
inline void writeGamePackage(const kittest::TestPackage& package) {
    const std::string fixtures = std::string(LB_TEST_FIXTURES) + "/widgets/";
    // The copy below creates ui/templates itself but not its parent, so ui must exist first.
    // Neither copy overwrites, so a package that already holds these files makes it throw.
    std::filesystem::create_directories(package.path("ui"));
    std::filesystem::copy(fixtures + "templates", package.path("ui/templates"), std::filesystem::copy_options::recursive);
    std::filesystem::copy(fixtures + "images", package.path("images"), std::filesystem::copy_options::recursive);
    package.write("ui/ui_config.json", R"({"templates_path": "templates", "custom_ui_path": "custom"})");
    package.write("fonts.json", R"({"main_font": "DejaVuSans"})");
    package.write("ui/custom/splash_scene/splash_scene.json", R"({
 "__type": "node", "__data": {"content_size_x": 360, "content_size_y": 480},
 "__children": [{"__type": "label", "__bind_to_owner": "title", "__data": {"text": "Ladybug", "position_x": 40, "position_y": 240}}]})");
    package.write("ui/custom/menu_scene/menu_scene.json", R"({
 "__type": "node", "__data": {"content_size_x": 360, "content_size_y": 480},
 "__children": [
  {"__type": "label", "__bind_to_owner": "label_result", "__data": {"text": "- / -", "position_x": 40, "position_y": 400}},
  {"__type": "label", "__bind_to_owner": "label_version", "__data": {"text": "no version", "position_x": 40, "position_y": 20}},
  {"__type": "button_sprite", "__bind_to_owner": "button_play",
   "__data": {"position_x": 40, "position_y": 300, "filename_normal": "images/button.png"}},
  {"__type": "button_sprite", "__bind_to_owner": "button_stat",
   "__data": {"position_x": 40, "position_y": 200, "filename_normal": "images/button.png"}},
  {"__type": "toggle", "__bind_to_owner": "toggle_button_sound",
   "__data": {"position_x": 40, "position_y": 100, "array_of_buttons": [
     {"__type": "button_sprite", "__data": {"filename_normal": "images/off.png"}},
     {"__type": "button_sprite", "__data": {"filename_normal": "images/on.png"}}]}}]})");
    package.write("ui/custom/menu_scene/alert_quit.json", R"({"__type": "alert_view", "__data": {
 "title": "Quit?", "message": "Do you want to quit?", "cancel_button_index": 0, "array_of_buttons": ["No", "Yes"]}})");
    package.write("sounds.json", R"({"background": "sounds/background.wav", "button": "sounds/button.wav",
 "tap_wrong": "sounds/tap_wrong.wav", "tap_ladybug0": "sounds/tap0.wav", "tap_ladybug1": "sounds/tap1.wav",
 "tap_ladybug2": "sounds/tap2.wav", "tap_ladybug3": "sounds/tap3.wav", "tap_ladybug4": "sounds/tap4.wav",
 "tap_ladybug5": "sounds/tap5.wav", "volume": 3})");
    package.write("config.json", R"({"canvas_size": {"width": 360, "height": 480}, "art_packages_path": "art",
 "art_packages": {"small": {"width": 360, "height": 480}, "large": {"width": 720, "height": 960}},
 "force_art_package": "", "localization_config_path": "loc/config.json", "ui_kit_config_path": "ui/ui_config.json",
 "fonts_config_path": "fonts.json", "sound_config_path": "sounds.json", "rate_us_config_path": "rate_us.json"})");
    // Both art packages named in config.json get a folder but no files; the images lie in the
    // package's own images folder.
    std::filesystem::create_directories(package.path("art/small"));
    std::filesystem::create_directories(package.path("art/large"));
    package.write("loc/config.json", R"({"default_language": "en", "supported_languages": {"en": "en.json", "de": "de.json"}})");
    package.write("loc/en.json", R"({"menu": {"play": "Play"}, "notifications": {"min_index": "0", "max_index": "2",
 "0": {"title": "Come back", "text": "The ladybugs miss you"}, "1": {"title": "Train", "text": "Your brain wants a game"}}})");
    package.write("loc/de.json", R"({"menu": {"play": "Spielen"}, "notifications": {"min_index": "0", "max_index": "1",
 "0": {"title": "Komm zurück", "text": "Die Marienkäfer vermissen dich"}}})");
    lbtest::writeWav(package.path("sounds/background.wav"), 1.0, 220);
    lbtest::writeWav(package.path("sounds/button.wav"), 0.1, 880);
    lbtest::writeWav(package.path("sounds/tap_wrong.wav"), 0.1, 110);
    // Writes tap0.wav to tap5.wav, the names sounds.json lists for tap_ladybug0 to tap_ladybug5.
    // The last argument runs from 440 to 640 in steps of 40, so no two of them get the same one.
    for (int i = 0; i < 6; ++i) lbtest::writeWav(package.path("sounds/tap" + std::to_string(i) + ".wav"), 0.1, 440 + 40 * i);
}

class GameScreenTest : public GLTestFixture {
protected:
    GameScreenTest() {
        kWidth = 320;
        kHeight = 480;
    }

    void SetUp() override {
        ASSERT_NE(lbtest::jvm(), nullptr);
        GLTestFixture::SetUp();
        // A failed assertion in the base SetUp returns only from that function, so without this
        // check the next line could use a view that was never made.
        if (HasFatalFailure()) return;
        // No-border takes the larger of 320/360 and 480/480, which is 1. So 320 of the 360 canvas
        // units are visible across, and (360 - 320) / 2 = 20 are cut off on each side.
        m_view->setDesignResolutionSize(360, 480, engine::ResolutionPolicy::NoBorder);
        m_package = std::make_unique<kittest::TestPackage>();
        writeGamePackage(*m_package);
        engine::FileUtils::getInstance()->addSearchPath(m_package->root(), true);
        // Needs the written package, since the listing is read from disk here, and comes before
        // init so that the answer is ready when the builder is configured.
        answerTemplateListing();
        ASSERT_TRUE(wrenlib::wrUIBuilder::sharedUIBuilder()->init(m_package->path("ui/ui_config.json").c_str()));
        ASSERT_TRUE(wrenlib::wrFontManager::getInstance()->loadConfig(m_package->path("fonts.json").c_str()));
        step();
    }

    // Runs even when SetUp stopped early, so m_package may still be null; resetting it is then
    // harmless. It goes last, after the builder and the audio engine that work with its files have
    // been shut down.
    void TearDown() override {
        GLTestFixture::TearDown();
        wrenlib::wrUIBuilder::sharedUIBuilder()->purge();
        engine::SimpleAudioEngine::end();
        m_package.reset();
    }

    // The scripted host lists the package's templates as the desktop host would.
    void answerTemplateListing() {
        // The answer is a snapshot: templates added later are not in it, and host::reset() brings
        // in a fresh backend, so a test that does either must call this again.
        lbtest::host::answerString("wrUIKit", "getPathsForAllTemplates",
                                   fileListing(m_package->path("ui/templates")).c_str());
    }

    // Steps whole frames of 1/60 s for the given time.
    void advance(float seconds) {
        // Rounds to the nearest frame instead of cutting off, so a product just below a whole
        // number loses no frame. 0.11 s is 6.6 and gives 7 frames; less than half a frame gives
        // none.
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        step(frames);
    }

    std::unique_ptr<kittest::TestPackage> m_package;
    // Spans SetUp, the test body and TearDown. Being declared last, it ends before m_package and
    // the base's view and scene members are destroyed.
    engine::AutoreleasePoolScope m_pool;
};

} // namespace gametest
