// The settings file views: look-up by a path of keys, the typed getters of config.json, and the
// game manager's check that every key is there.
#include "app/KrConfigSettings.h"
#include "app/KrSettingsContainer.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "kit/resources/wrArtPackageInfo.h"
#include "tests/support/TestPackage.h"

#include <gtest/gtest.h>

#include <string>

using namespace kerrow;

namespace {

// The packages stand in the order small, phone, tablet, which is not alphabetical. A reader that
// sorted its keys would give phone first and fail the check of the order.
const char* const kConfig = R"({"canvas_size": {"width": 1536, "height": 2048}, "art_packages_path": "art",
 "art_packages": {"small": {"width": 480, "height": 800}, "phone": {"width": 720, "height": 1280},
                  "tablet": {"width": 1536, "height": 2048}},
 "force_art_package": "", "localization_config_path": "loc/config.json", "ui_kit_config_path": "ui/config.json",
 "fonts_config_path": "fonts.json", "sound_config_path": "sound/sounds.json", "rate_us_config_path": "rate_us.json"})";

class KrConfigSettingsTest : public testing::Test {
protected:
    // Declared before the package, so it is destroyed after it: the objects the test bodies get
    // from the pool last until the end of the test.
    engine::AutoreleasePoolScope m_pool;
    kittest::TestPackage m_package;
};

TEST_F(KrConfigSettingsTest, LooksUpAPathOfKeys) {
    KrSettingsContainer* settings =
        KrSettingsContainer::create(m_package.write("s.json", R"({"a": {"b": {"c": "deep"}, "n": 2}, "s": "top"})").c_str());
    ASSERT_NE(settings, nullptr);
    // One look-up: up to three keys, with null for those not used.
    struct Case {
        const char* k1;
        const char* k2;
        const char* k3;
        const char* expected; // the string found; "<object>" for a dictionary; null for nothing
    };
    const Case cases[] = {
        {"s", nullptr, nullptr, "top"},
        {"a", "b", "c", "deep"},
        {"a", "b", nullptr, "<object>"},
        {"a", "x", "c", nullptr},
        {"a", "b", "c2", nullptr},
        {"missing", nullptr, nullptr, nullptr},
        // Through a value that is no dictionary.
        {"s", "x", nullptr, nullptr},
        {"a", "n", "x", nullptr},
        {nullptr, "a", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // The key list ends at its first null. For "s" the call passes "s" and three nulls, and
        // the look-up stops after one key. In the row that begins with null, the "a" behind it is
        // not looked at, although the file has such an entry.
        engine::Object* found = settings->getObjectWithKeys(c.k1, c.k2, c.k3, nullptr);
        // Null keys are replaced before they are joined, because building or extending a
        // std::string from a null pointer is undefined.
        const std::string where = std::string(c.k1 ? c.k1 : "null") + "/" + (c.k2 ? c.k2 : "") + "/" + (c.k3 ? c.k3 : "");
        if (c.expected == nullptr) {
            EXPECT_EQ(found, nullptr) << where;
        } else if (std::string(c.expected) == "<object>") {
            EXPECT_NE(engine::objectCast<engine::Dictionary>(found), nullptr) << where;
        } else {
            auto* text = engine::objectCast<engine::String>(found);
            // An assertion that ends the test, since the next line calls a method on the result.
            ASSERT_NE(text, nullptr) << where;
            EXPECT_EQ(text->getString(), c.expected) << where;
        }
    }
    // A list without a single key finds nothing, not the whole file.
    EXPECT_EQ(settings->getObjectWithKeys(nullptr, nullptr), nullptr);
    // The file writes 2 without a fraction, yet the value arrives as a Float: numbers have to be
    // cast to that type, not to an integer one.
    auto* number = engine::objectCast<engine::Float>(settings->getObjectWithKeys("a", "n", nullptr));
    ASSERT_NE(number, nullptr);
    EXPECT_FLOAT_EQ(number->getValue(), 2.0f);
}

TEST_F(KrConfigSettingsTest, AFileThatCannotBeReadAnswersNothing) {
    KrSettingsContainer* missing = KrSettingsContainer::create(m_package.path("none.json").c_str());
    // Creation succeeds although the file does not exist. Callers learn of the failure from the
    // look-ups, which find nothing.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getObjectWithKeys("a", nullptr), nullptr);
    // The text breaks off inside an array, so it is no valid JSON.
    KrConfigSettings* broken = KrConfigSettings::create(m_package.write("broken.json", "[1, 2").c_str());
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getSoundConfigPath(), nullptr);
    // The list of packages is empty and not null, so callers can count it without a check. The
    // paths, in contrast, are null when there is nothing to read.
    EXPECT_EQ(broken->getArtPackages()->count(), 0u);
    EXPECT_FLOAT_EQ(broken->getCanvasSize().width, 0.0f);
}

TEST_F(KrConfigSettingsTest, TypedGettersOfConfig) {
    KrConfigSettings* config = KrConfigSettings::create(m_package.write("config.json", kConfig).c_str());
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->getCanvasSize().width, 1536.0f);
    EXPECT_FLOAT_EQ(config->getCanvasSize().height, 2048.0f);
    EXPECT_STREQ(config->getArtPackagesPath(), "art");
    // An empty string differs from a missing key here: EXPECT_STREQ would fail for null, which the
    // broken file above gives for a path.
    EXPECT_STREQ(config->getForceArtPackage(), "");
    EXPECT_STREQ(config->getLocalizationConfigPath(), "loc/config.json");
    EXPECT_STREQ(config->getUIKitConfigPath(), "ui/config.json");
    EXPECT_STREQ(config->getFontsConfigPath(), "fonts.json");
    EXPECT_STREQ(config->getSoundConfigPath(), "sound/sounds.json");
    EXPECT_STREQ(config->getRateUsConfigPath(), "rate_us.json");

    // Three packages, in the file's order, each with its resolution.
    engine::Array* packages = config->getArtPackages();
    // The loop below reads the indices 0 to 2, so the count has to be right before it starts.
    ASSERT_EQ(packages->count(), 3u);
    struct Expected {
        const char* name;
        float width;
        float height;
    };
    const Expected expected[] = {{"small", 480, 800}, {"phone", 720, 1280}, {"tablet", 1536, 2048}};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* info = engine::objectCast<wrenlib::wrArtPackageInfo>(packages->objectAtIndex(i));
        ASSERT_NE(info, nullptr) << i;
        EXPECT_STREQ(info->getKey(), expected[i].name);
        EXPECT_FLOAT_EQ(info->getResolution().width, expected[i].width) << expected[i].name;
        EXPECT_FLOAT_EQ(info->getResolution().height, expected[i].height) << expected[i].name;
    }
    // Compares the addresses, not the contents: a change made to one returned list cannot show in
    // the next one.
    EXPECT_NE(config->getArtPackages(), packages) << "a new array each time";
    // The first key is found and the second is not; the enclosing dictionary must not be returned
    // in its place.
    EXPECT_EQ(config->getObjectWithKeys("canvas_size", "depth", nullptr), nullptr);
}

} // namespace
