/*
 * Checks the real asset tables rather than fixtures: for each available language, the texts that
 * sharing, reminders and the rating prompt look up must exist. The fixture follows the path in
 * config.json to the localisation configuration, loads it into the shared manager and copies the
 * language names. The tests then switch the manager's current language and look keys up, so a
 * lookup depends on the switch made just before it. The last test needs no language and checks the
 * number entries of the rating configuration.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "game/services/KrFacebook.h"
#include "game/services/KrNotificationsSupport.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/resources/wrLocalizationManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string asset(const std::string& relative) { return std::string(LB_SOURCE_DIR) + "/assets/" + relative; }

// Gives null when the root of the archive is not a dictionary, so callers assert on the result
// before using it.
engine::Dictionary* readDictionary(const std::string& path) {
    return engine::objectCast<engine::Dictionary>(wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(nullptr, path.c_str()));
}

// The localisation configuration the application package names, and its languages.
class ShippedTables : public testing::Test {
protected:
    void SetUp() override {
        // Paths inside the configuration are relative to the assets directory, so the value found
        // here goes through asset() again before it is loaded.
        engine::Dictionary* config = readDictionary(asset("config.json"));
        ASSERT_NE(config, nullptr);
        auto* path = engine::objectCast<engine::String>(config->objectForKey("localization_config_path"));
        ASSERT_NE(path, nullptr);
        m_config = asset(path->getString());
        ASSERT_TRUE(wrenlib::wrLocalizationManager::getInstance()->loadLocalization(m_config.c_str()));
        engine::Array* languages = wrenlib::wrLocalizationManager::getInstance()->getAvailableLanguages();
        for (engine::Object* language : *languages) m_languages.push_back(static_cast<engine::String*>(language)->getString());
        // The tests loop over this list, and an empty one would let them pass without checking
        // anything.
        ASSERT_GE(m_languages.size(), 3u);
    }
    // The tests take an answer equal to the key as a sign that the current language has no such
    // text.
    static const char* text(const char* key) { return wrenlib::wrLocalizationManager::getInstance()->getLocalizedString(key); }

    // The scope lives as long as the fixture, so it covers both SetUp and the test body.
    engine::AutoreleasePoolScope m_pool;
    std::string m_config;
    std::vector<std::string> m_languages;
};

} // namespace

TEST_F(ShippedTables, CaptionTakesExactlyTheSharedValues) {
    for (const std::string& language : m_languages) {
        // A false return is accepted when the wanted language is already the current one.
        ASSERT_TRUE(wrenlib::wrLocalizationManager::getInstance()->setCurrentLanguage(language.c_str()) ||
                    language == wrenlib::wrLocalizationManager::getInstance()->getCurrentLanguage());
        const char* caption = text("facebook_share/caption");
        EXPECT_STRNE(caption, "facebook_share/caption") << language;
        EXPECT_TRUE(kerrow::KrFacebook::isCaptionFormatValid(caption)) << language << ": " << caption;
        // The numbers and texts all show in the caption.
        const std::string formatted = kerrow::KrFacebook::formatCaption(caption, 42, "W-TEXT", "A-TEXT");
        // Three distinct values show which one a translation dropped: a caption that leaves out
        // the second text fails on "W-TEXT" alone.
        for (const char* part : {"42", "W-TEXT", "A-TEXT"}) {
            EXPECT_NE(formatted.find(part), std::string::npos) << language << ": " << formatted;
        }
        for (const char* key : {"facebook_share/name", "facebook_share/network_alert"}) {
            EXPECT_STRNE(text(key), key) << language;
        }
    }
}

TEST_F(ShippedTables, EveryReminderIndexHasItsTexts) {
    for (const std::string& language : m_languages) {
        wrenlib::wrLocalizationManager::getInstance()->setCurrentLanguage(language.c_str());
        const int min = kerrow::KrNotificationsSupport::getIntForKey("notifications/min_index");
        const int max = kerrow::KrNotificationsSupport::getIntForKey("notifications/max_index");
        // With min equal to or above max the loop below would run zero times and report nothing,
        // so the range itself is checked first.
        EXPECT_LT(min, max) << language;
        // The upper bound is exclusive: a table with min 1 and max 3 has the reminders 1 and 2.
        for (int i = min; i < max; ++i) {
            // Both calls return keys, which still have to be looked up in the current language.
            for (engine::String* key : {kerrow::KrNotificationsSupport::getTitleForNotification(i),
                                        kerrow::KrNotificationsSupport::getTextForNotification(i)}) {
                const char* value = text(key->getCString());
                EXPECT_STRNE(value, key->getCString()) << language;
                EXPECT_STRNE(value, "") << language << " " << key->getString();
            }
        }
    }
}

TEST_F(ShippedTables, RatePromptTextsExist) {
    // The prompt is reached in three steps: ui_config.json names the custom UI directory, that
    // directory holds the alert file, and the alert's "__data" holds the text keys.
    engine::Dictionary* ui = readDictionary(asset("ui/ui_config.json"));
    ASSERT_NE(ui, nullptr);
    auto* custom = engine::objectCast<engine::String>(ui->objectForKey("custom_ui_path"));
    ASSERT_NE(custom, nullptr);
    engine::Dictionary* alert =
        readDictionary(asset("ui/" + custom->getString() + "/game_result_scene/alert_rate_us_android.json"));
    ASSERT_NE(alert, nullptr);
    auto* data = engine::objectCast<engine::Dictionary>(alert->objectForKey("__data"));
    ASSERT_NE(data, nullptr);
    // The alert file does not depend on the language, so its keys are gathered once, title and
    // message first and then the buttons, and looked up again for each language.
    std::vector<std::string> keys;
    for (const char* field : {"title", "message"}) {
        auto* key = engine::objectCast<engine::String>(data->objectForKey(field));
        ASSERT_NE(key, nullptr) << field;
        keys.push_back(key->getString());
    }
    auto* buttons = engine::objectCast<engine::Array>(data->objectForKey("array_of_buttons"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->count(), 3u) << "decline, remind later, rate";
    for (engine::Object* button : *buttons) keys.push_back(static_cast<engine::String*>(button)->getString());
    for (const std::string& language : m_languages) {
        wrenlib::wrLocalizationManager::getInstance()->setCurrentLanguage(language.c_str());
        for (const std::string& key : keys) EXPECT_NE(std::string(text(key.c_str())), key) << language;
    }
}

TEST_F(ShippedTables, RateUsConfigurationHasItsFourNumbers) {
    // SetUp keeps nothing of config.json but the localisation path, so the file is read again for
    // this one.
    engine::Dictionary* config = readDictionary(asset("config.json"));
    ASSERT_NE(config, nullptr);
    auto* path = engine::objectCast<engine::String>(config->objectForKey("rate_us_config_path"));
    ASSERT_NE(path, nullptr);
    engine::Dictionary* rateUs = readDictionary(asset(path->getString()));
    ASSERT_NE(rateUs, nullptr);
    for (const char* key : {"days_until_prompt", "uses_until_prompt", "significant_events_until_prompt",
                            "days_before_reminding"}) {
        // The cast gives null for a missing key as well as for a value that is not a boxed float,
        // so both fail here.
        EXPECT_NE(engine::objectCast<engine::Float>(rateUs->objectForKey(key)), nullptr) << key;
    }
}
