// The host's answer to "which language does the device use", as the game's localisation asks it.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "engine/platform/JniHelper.h"
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// The result belongs to the autorelease pool, so the caller needs an open pool and must use the
// string before that pool closes. Null stands for both a null answer and a failed call.
engine::String* deviceLanguage() {
    return engine::JniHelper::callStaticStringMethod("com/kerrow/KrLocalization", "getCurrentLanguage",
                                                     "()Ljava/lang/String;");
}

} // namespace

TEST(HostLanguageTest, ScriptedBackendAnswersTheSetLanguage) {
    ASSERT_NE(lbtest::jvm(), nullptr);
    engine::AutoreleasePoolScope pool;
    // Scripted answers go by the class name without its package path, unlike the call itself.
    lbtest::host::answerString("KrLocalization", "getCurrentLanguage", "de");
    engine::String* language = deviceLanguage();
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->getString(), "de");
    // Read after a single request, so exactly one host call is expected.
    EXPECT_EQ(lbtest::host::journal(), std::vector<std::string>{"KrLocalization.getCurrentLanguage()"});
    lbtest::host::answerString("KrLocalization", "getCurrentLanguage", nullptr);
    EXPECT_EQ(deviceLanguage(), nullptr);
    lbtest::host::fail("KrLocalization", "getCurrentLanguage");
    EXPECT_EQ(deviceLanguage(), nullptr);
}

TEST(HostLanguageTest, DesktopBackendGivesTheLocalesLanguageCode) {
    ASSERT_NE(lbtest::jvm(), nullptr);
    engine::AutoreleasePoolScope pool;
    lbtest::host::useDesktop();
    engine::String* language = deviceLanguage();
    ASSERT_NE(language, nullptr);
    // The language depends on the machine, so only the form is checked: two or three lower-case
    // letters, with no region such as "_DE" attached.
    EXPECT_TRUE(std::regex_match(language->getString(), std::regex("[a-z]{2,3}"))) << language->getString();
}
