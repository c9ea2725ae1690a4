// The game's localisation start-up: the device's language from the host becomes current when the
// package supports it.
#include "app/KrApplication.h"
#include "engine/base/String.h"
#include "game/services/KrLocalization.h"
#include "kit/resources/wrLocalizationManager.h"
#include "tests/support/JvmTest.h"
#include "tests/support/TestPackage.h"

#include <gtest/gtest.h>

#include <string>

using kerrow::KrLocalization;

namespace {

// Gives each test a small package with two languages, English being the default, and keeps the
// path of its configuration for init.
class KrLocalizationTest : public lbtest::JvmTest {
protected:
    void SetUp() override {
        lbtest::JvmTest::SetUp();
        // Both tables use the same key, so the text found under it tells which language was really
        // loaded.
        m_package.write("loc/en.json", R"({"menu": {"play": "Play"}})");
        m_package.write("loc/de.json", R"({"menu": {"play": "Spielen"}})");
        // The configuration names the language files relative to its own folder, loc.
        m_config = m_package.write("loc/config.json",
                                   R"({"default_language": "en", "supported_languages": {"en": "en.json", "de": "de.json"}})");
    }
    kittest::TestPackage m_package;
    std::string m_config;
};

TEST_F(KrLocalizationTest, TheDeviceLanguageBecomesCurrentWhenSupported) {
    struct Case {
        const char* device; // null: the host answers null; "<fail>": the host cannot be asked
        bool result;
        const char* current;
        const char* play;
    };
    // The result says whether the device's language replaced the default. For "en" it is false
    // although English is current, because there was nothing to replace.
    const Case cases[] = {
        {"de", true, "de", "Spielen"},
        {"en", false, "en", "Play"},      // the default itself
        {"fr", false, "en", "Play"},      // not supported
        {"DE", false, "en", "Play"},      // compared exactly
        {nullptr, false, "en", "Play"},
        {"<fail>", false, "en", "Play"},
    };
    // The cases share one singleton. English after the German case shows that init returns to the
    // default instead of keeping the last language.
    for (const Case& c : cases) {
        // A std::string must not be built from null, so null gets a printable name here. The host
        // below still receives the null pointer itself.
        const std::string device = c.device != nullptr ? c.device : "<null>";
        lbtest::host::reset();
        if (device == "<fail>") {
            lbtest::host::fail("KrLocalization", "getCurrentLanguage");
        } else {
            lbtest::host::answerString("KrLocalization", "getCurrentLanguage", c.device);
        }
        EXPECT_EQ(KrLocalization::getInstance()->init(m_config.c_str()), c.result) << device;
        auto* manager = wrenlib::wrLocalizationManager::getInstance();
        EXPECT_STREQ(manager->getCurrentLanguage(), c.current) << device;
        EXPECT_STREQ(manager->getLocalizedString("menu/play"), c.play) << device;
        // A failed host call must not leave a Java exception pending, since most JNI calls are not
        // allowed while one is.
        EXPECT_FALSE(env->ExceptionCheck());
    }
}

TEST_F(KrLocalizationTest, IsAnApplicationDelegateWithNothingToDo) {
    KrLocalization* localization = KrLocalization::getInstance();
    EXPECT_TRUE(kerrow::KrApplication::getInstance()->containsDelegate(localization));
    // Cleared after getInstance, so the journal holds only what the two application events cause.
    lbtest::host::clearJournal();
    kerrow::KrApplication::getInstance()->applicationWillEnterForeground();
    kerrow::KrApplication::getInstance()->applicationWillResignActive();
    EXPECT_TRUE(lbtest::host::journal().empty());
}

} // namespace
