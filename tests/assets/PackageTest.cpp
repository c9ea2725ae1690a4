// The application package as the build generates it: configuration, art packages, string tables,
// sounds and the screen descriptions the game builds.
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Boxed.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/data/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/play/KrLadybugSprite.h"
#include "game/play/KrLadybugSpriteLoader.h"
#include "kit/coding/wrKeyedArchiver.h"
#include "kit/resources/wrFontManager.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/ui/wrNodeLoader.h"
#include "kit/ui/wrUIBuilder.h"
#include "kit/ui/wrUILoaderLibrary.h"
#include "kit/ui/wrUINodeBinding.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrLabel.h"
#include "kit/widgets/wrNode.h"
#include "kit/widgets/wrSprite.h"
#include "kit/widgets/wrToggle.h"
#include "kit/widgets/wrToggledNode.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/TestJvm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The macro is a string literal set by the build, so the tests read the package made in the same
// build tree. The package has to be generated before they run.
const std::string kPackage = std::string(LB_BUILD_DIR) + "/package";
// English comes first because it is the reference the other languages are measured against.
const std::vector<std::string> kLanguages = {"en", "de", "ru"};

// Gives null both for a file that cannot be read and for one whose outermost value is not an
// object, such as a list. Callers check for null before they use it.
engine::Dictionary* readObject(const std::string& relative) {
    return engine::objectCast<engine::Dictionary>(
        wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(nullptr, (kPackage + "/" + relative).c_str()));
}

const char* stringAt(engine::Dictionary* d, const char* key) { return wrenlib::wrNodeLoader::getString(d, key); }

// Every string of a table under its slash-joined key.
void flatten(engine::Dictionary* table, const std::string& prefix, std::map<std::string, std::string>& out) {
    // Works downwards with the path so far as the prefix: {"a": {"b": "x"}} gives the entry "a/b"
    // with the text "x". At the top the prefix is empty, so keys do not begin with a slash.
    for (const auto& entry : *table) {
        const std::string key = prefix.empty() ? entry.stringKey : prefix + "/" + entry.stringKey;
        if (auto* text = engine::objectCast<engine::String>(entry.value)) {
            out[key] = text->getString();
        } else if (auto* nested = engine::objectCast<engine::Dictionary>(entry.value)) {
            flatten(nested, key, out);
        } else {
            // Numbers and lists are kept under a marker and not dropped. The key then counts as
            // present, and the language test can tell a wrong type from a missing entry.
            out[key] = "<not a string>";
        }
    }
}

// Follows the package's own path to a language: the localisation configuration names a file for
// each supported language, and that file is flattened. If a step fails the result is an empty map,
// so callers have to check for that where it would make a test pass without looking at anything.
std::map<std::string, std::string> table(const std::string& language) {
    engine::Dictionary* config = readObject("localization/localization.json");
    engine::Dictionary* languages = config ? wrenlib::wrNodeLoader::getDictionary(config, "supported_languages") : nullptr;
    const char* file = languages ? stringAt(languages, language.c_str()) : nullptr;
    std::map<std::string, std::string> out;
    if (file == nullptr) return out;
    if (engine::Dictionary* contents = readObject(std::string("localization/") + file)) flatten(contents, "", out);
    return out;
}

// The printf conversions of a format, "%%" left out: "%d apples, %.2f kg" gives "d", "f".
std::vector<std::string> conversions(const std::string& format) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Ordinary characters are passed over; a percent sign starts a conversion that is read
        // with a second index.
        if (format[i] != '%') continue;
        std::size_t j = i + 1;
        if (j < format.size() && format[j] == '%') {
            // Moves to the second percent sign, and the loop's own step goes past it. Otherwise
            // "%%d" would be taken for a number.
            i = j;
            continue;
        }
        while (j < format.size() && std::strchr("-+ #0123456789.*$", format[j]) != nullptr) ++j;
        while (j < format.size() && std::strchr("hlLqjzt", format[j]) != nullptr) ++j;
        // Flags, width, precision and length have been skipped by now, so "%5.2f%ld" gives "f" and
        // "d". A format that breaks off, such as "50%", gives "<end>", which matches no expected
        // conversion and so fails the test.
        out.push_back(j < format.size() ? std::string(1, format[j]) : std::string("<end>"));
        // The search goes on after the conversion letter.
        i = j;
    }
    return out;
}

// Every JSON file below a package directory, relative to it.
std::vector<std::string> filesBelow(const std::string& directory, const std::string& extension) {
    std::vector<std::string> out;
    std::error_code ec;
    // The forms with an error code are used, so a directory that is not there gives an empty list
    // and no exception. Callers that need files check that the list is not empty.
    for (fs::recursive_directory_iterator it(kPackage + "/" + directory, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == extension) {
            // Relative to the directory asked for, so the lists of two art packages can be
            // compared although their folders differ.
            out.push_back(fs::relative(it->path(), kPackage + "/" + directory).string());
        }
    }
    // A directory is read in no particular order; sorted, two lists with the same names are equal.
    std::sort(out.begin(), out.end());
    return out;
}

// Localisation keys that descriptions name: texts of localised labels, titles, messages and
// captions of alerts, wherever they sit in the description.
void collectKeys(engine::Object* object, std::set<std::string>& keys) {
    if (auto* list = engine::objectCast<engine::Array>(object)) {
        // Lists hold no keys themselves but may hold nodes, so each element is searched. The set
        // removes keys that several nodes share.
        for (engine::Object* element : *list) collectKeys(element, keys);
        return;
    }
    auto* d = engine::objectCast<engine::Dictionary>(object);
    if (d == nullptr) return;
    // The text is a key just when "localized" is present and true. Otherwise it is shown as it
    // stands, and looking for it in the tables would report a false gap.
    if (auto* localized = engine::objectCast<engine::Bool>(d->objectForKey("localized")); localized && localized->getValue()) {
        if (const char* text = stringAt(d, "text")) keys.insert(text);
    }
    const char* type = stringAt(d, "__type");
    if (type != nullptr && std::strcmp(type, "alert_view") == 0) {
        engine::Dictionary* data = wrenlib::wrNodeLoader::getDictionary(d, "__data");
        for (const char* key : {"title", "message"}) {
            // Without "__data" there is nothing to read, so the pointer is tested before each use.
            if (const char* text = data ? stringAt(data, key) : nullptr) keys.insert(text);
        }
        if (auto* buttons = data ? engine::objectCast<engine::Array>(data->objectForKey("array_of_buttons")) : nullptr) {
            for (engine::Object* caption : *buttons) {
                // The captions of an alert are keys as well; an element that is not a string is
                // passed over.
                if (auto* text = engine::objectCast<engine::String>(caption)) keys.insert(text->getString());
            }
        }
    }
    // Goes on into every value, whatever the node's own type, since children and nested data can
    // sit under different names.
    for (const auto& entry : *d) collectKeys(entry.value, keys);
}

// Zero by zero stands for a file that is missing, too short or not a PNG. Such a picture then
// misses its expected size in the test.
struct PngSize {
    int width = 0;
    int height = 0;
};

PngSize pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The first 24 bytes are enough: 8 of signature, 4 of chunk length, 4 of chunk type, then
    // width and height with 4 each. That puts the width at offset 16 and the height at 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || std::memcmp(header, "\x89PNG\r\n\x1a\n", 8) != 0) return {};
    // PNG stores its numbers with the highest byte first. The bytes 0, 0, 2, 208 give 2 times 256
    // plus 208, which is 720.
    auto be = [&](int at) { return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 | int(header[at + 3]); };
    return {be(16), be(20)};
}

// 16-bit mono PCM samples of a WAV file (empty when it is anything else) and its rate.
std::vector<int> wavSamples(const std::string& path, int& rate) {
    std::ifstream in(path, std::ios::binary);
    // The extra brackets around the first iterator keep the line from being read as the
    // declaration of a function.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // WAV stores its numbers with the lowest byte first. Each char goes through an unsigned byte,
    // because a negative char would otherwise fill the upper bits with ones. The index is not
    // checked here; the callers make sure that the bytes exist.
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
               std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 | std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
    };
    auto u16 = [&](std::size_t at) { return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8); };
    std::vector<int> samples;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) return samples;
    bool pcm16mono = false;
    // Chunks follow the 12 bytes of the file header, each with a 4-byte name and a 4-byte size.
    // The loop goes on while a whole chunk header is left, so a shortened file ends it.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32(at + 4);
        const char* id = bytes.data() + at;
        if (std::memcmp(id, "fmt ", 4) == 0 && at + 24 <= bytes.size()) {
            // The fields of the format chunk, counted from its start: 8 is the coding, where 1 is
            // PCM, 10 the number of channels, 12 the sample rate and 22 the bits per sample.
            // Together they reach to byte 24, which the condition above has checked.
            pcm16mono = u16(at + 8) == 1 && u16(at + 10) == 1 && u16(at + 22) == 16;
            rate = static_cast<int>(u32(at + 12));
        } else if (std::memcmp(id, "data", 4) == 0 && pcm16mono) {
            // The size in the header may be larger than the file, so the end is the smaller of the
            // two. The test with i + 1 drops half a sample at the end. A data chunk that comes
            // before a suitable format chunk is skipped like an unknown one.
            for (std::size_t i = at + 8; i + 1 < std::min<std::size_t>(bytes.size(), at + 8 + size); i += 2) {
                // The cast brings back the sign: the bytes 255, 255 are 65535 unsigned and -1 as a
                // sample.
                samples.push_back(static_cast<std::int16_t>(u16(i)));
            }
            return samples;
        }
        // Chunks start at even positions, so an odd size is followed by a filler byte: a chunk of
        // size 5 takes 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return samples;
}

TEST(PackageConfig, EveryKeyOfTheConfigurationIsThereWithItsTypeAndNamesAnExistingFile) {
    engine::AutoreleasePoolScope pool;
    engine::Dictionary* config = readObject("config.json");
    ASSERT_NE(config, nullptr) << kPackage << "/config.json";
    struct FileKey {
        const char* key;
    };
    for (const FileKey& file : std::vector<FileKey>{{"localization_config_path"}, {"ui_kit_config_path"},
                                                    {"fonts_config_path"}, {"sound_config_path"}, {"rate_us_config_path"}}) {
        // A missing path ends the test here, because the next line would use the null pointer.
        const char* path = stringAt(config, file.key);
        ASSERT_NE(path, nullptr) << file.key;
        EXPECT_NE(readObject(path), nullptr) << file.key << " names " << path << ", which is no JSON object";
    }
    // The key has to be there although its value is empty: the game manager's start-up check wants
    // it too.
    ASSERT_NE(stringAt(config, "force_art_package"), nullptr);
    EXPECT_STREQ(stringAt(config, "force_art_package"), "") << "a forced package would skip the choice by screen";
    engine::Dictionary* canvas = wrenlib::wrNodeLoader::getDictionary(config, "canvas_size");
    ASSERT_NE(canvas, nullptr);
    // The last argument is what a missing number yields; with 0 a missing width fails like a width
    // of zero.
    EXPECT_GT(wrenlib::wrNodeLoader::getFloat(canvas, "width", 0), 0);
    EXPECT_GT(wrenlib::wrNodeLoader::getFloat(canvas, "height", 0), 0);
    const char* root = stringAt(config, "art_packages_path");
    ASSERT_NE(root, nullptr);
    engine::Dictionary* packages = wrenlib::wrNodeLoader::getDictionary(config, "art_packages");
    ASSERT_NE(packages, nullptr);
    EXPECT_GE(packages->count(), 3u);
    for (const auto& entry : *packages) {
        auto* resolution = engine::objectCast<engine::Dictionary>(entry.value);
        ASSERT_NE(resolution, nullptr) << entry.stringKey;
        EXPECT_GT(wrenlib::wrNodeLoader::getFloat(resolution, "height", 0), 0) << entry.stringKey;
        EXPECT_GT(wrenlib::wrNodeLoader::getFloat(resolution, "width", 0), 0) << entry.stringKey;
        // The name of a package in the configuration is also the name of its folder below the art
        // root.
        EXPECT_TRUE(fs::is_directory(kPackage + "/" + root + "/" + entry.stringKey)) << entry.stringKey;
    }
}

TEST(PackageConfig, TheRateUsConfigurationHoldsItsFourNumbers) {
    engine::AutoreleasePoolScope pool;
    engine::Dictionary* config = readObject("config.json");
    ASSERT_NE(config, nullptr);
    engine::Dictionary* rateUs = readObject(stringAt(config, "rate_us_config_path"));
    ASSERT_NE(rateUs, nullptr);
    for (const char* key : {"days_until_prompt", "uses_until_prompt", "significant_events_until_prompt", "days_before_reminding"}) {
        // Whole numbers in the file are read as Float too, so this cast fits the four values. Zero
        // is allowed.
        auto* value = engine::objectCast<engine::Float>(rateUs->objectForKey(key));
        ASSERT_NE(value, nullptr) << key;
        EXPECT_GE(value->getValue(), 0.0f) << key;
    }
}

// Every picture exists in every art package, drawn at that package's scale of the canvas.
TEST(PackageArt, EveryPictureIsInEveryPackageAtThePackagesScale) {
    engine::AutoreleasePoolScope pool;
    engine::Dictionary* config = readObject("config.json");
    ASSERT_NE(config, nullptr);
    const float canvasHeight = wrenlib::wrNodeLoader::getFloat(wrenlib::wrNodeLoader::getDictionary(config, "canvas_size"), "height", 0);
    const std::string root = stringAt(config, "art_packages_path");
    engine::Dictionary* packages = wrenlib::wrNodeLoader::getDictionary(config, "art_packages");
    ASSERT_NE(packages, nullptr);
    // The largest package is the reference: its pictures are nearest to canvas size.
    std::string reference;
    // Begins at 0, so the first package with a positive height is taken; of two with the same
    // height the first one stays.
    float referenceHeight = 0;
    for (const auto& entry : *packages) {
        const float height = wrenlib::wrNodeLoader::getFloat(engine::objectCast<engine::Dictionary>(entry.value), "height", 0);
        if (height > referenceHeight) {
            referenceHeight = height;
            reference = entry.stringKey;
        }
    }
    const std::vector<std::string> pictures = filesBelow(root + "/" + reference, ".png");
    ASSERT_FALSE(pictures.empty());
    for (const auto& entry : *packages) {
        // Packages are scaled by height. On a canvas 2048 high, a package for 1280 pixels has the
        // scale 0.625.
        const float scale = wrenlib::wrNodeLoader::getFloat(engine::objectCast<engine::Dictionary>(entry.value), "height", 0) / canvasHeight;
        // The lists must be equal, so a picture too many in one package fails as well as one that
        // is missing.
        EXPECT_EQ(filesBelow(root + "/" + entry.stringKey, ".png"), pictures) << entry.stringKey;
        for (const std::string& picture : pictures) {
            const PngSize big = pngSize(kPackage + "/" + root + "/" + reference + "/" + picture);
            const PngSize size = pngSize(kPackage + "/" + root + "/" + entry.stringKey + "/" + picture);
            // The reference picture is brought back to canvas size and then to this package's
            // scale. With a canvas and a reference of 2048 and a package of 800, a picture 100
            // pixels wide should be 100 times 0.390625, about 39 pixels.
            const float expectedWidth = big.width * canvasHeight / referenceHeight * scale;
            const float expectedHeight = big.height * canvasHeight / referenceHeight * scale;
            // Pictures have whole pixels, and both the reference and this one may have been
            // rounded; a pixel and a half covers that.
            EXPECT_NEAR(size.width, expectedWidth, 1.5) << entry.stringKey << "/" << picture;
            EXPECT_NEAR(size.height, expectedHeight, 1.5) << entry.stringKey << "/" << picture;
        }
    }
}

TEST(PackageLocalization, EveryLanguageHasTheKeysOfTheDefaultLanguage) {
    engine::AutoreleasePoolScope pool;
    const std::map<std::string, std::string> english = table("en");
    // An empty reference table would let the loops below pass without a comparison.
    ASSERT_FALSE(english.empty());
    for (const std::string& language : kLanguages) {
        const std::map<std::string, std::string> strings = table(language);
        ASSERT_FALSE(strings.empty()) << language;
        for (const auto& [key, text] : english) {
            auto found = strings.find(key);
            // Ends the test, since the entry is used in the next lines.
            ASSERT_NE(found, strings.end()) << language << " has no " << key;
            EXPECT_FALSE(found->second.empty()) << language << ": " << key;
            EXPECT_NE(found->second, "<not a string>") << language << ": " << key;
        }
        // The opposite direction: a key that English does not have is a leftover or a misspelling.
        for (const auto& [key, text] : strings) EXPECT_TRUE(english.count(key)) << language << " has the extra key " << key;
    }
}

TEST(PackageLocalization, EveryKeyTheDescriptionsAndTheCodeReadIsTranslated) {
    engine::AutoreleasePoolScope pool;
    // Starts with the keys that cannot be found by searching the descriptions because code reads
    // them; those of the descriptions are added below. A key that newly written code reads has to
    // be entered here by hand.
    std::set<std::string> keys = {
        "ui_kit/statistics_scene/best", "facebook_share/name", "facebook_share/caption",
        "facebook_share/network_alert", "notifications/min_index", "notifications/max_index",
        "move_result/min_index", "move_result/max_index", "weight/unit",
        // Read by the game screens' code or named by the descriptions the screens are built from.
        "ui_kit/game_scene/help_2", "ui_kit/game_scene/help_3", "ui_kit/move_result_scene/caption",
        "ui_kit/game_result_scene/result_caption", "ui_kit/game_result_scene/brain_caption",
        "ui_kit/game_result_scene/new_best"};
    engine::Dictionary* ui = readObject("ui/ui_config.json");
    ASSERT_NE(ui, nullptr);
    // The folder of the descriptions comes from the UI configuration, so moving it there needs no
    // change here.
    const std::string custom = std::string("ui/") + stringAt(ui, "custom_ui_path");
    const std::vector<std::string> descriptions = filesBelow(custom, ".json");
    // If the folder were wrong, nothing would be collected and just the fixed keys would be
    // tested.
    ASSERT_FALSE(descriptions.empty());
    for (const std::string& file : descriptions) collectKeys(readObject(custom + "/" + file), keys);
    for (const std::string& language : kLanguages) {
        const std::map<std::string, std::string> strings = table(language);
        for (const std::string& key : keys) EXPECT_TRUE(strings.count(key)) << language << " lacks " << key;
    }
}

// Indexed texts: every index from min_index up to max_index - 1 has its entries, and every
// language offers as many of them, at least a family's minimum.
TEST(PackageLocalization, IndexedTextsExistForEveryIndexDrawn) {
    // A group of texts numbered from min_index, together with what belongs to one number.
    struct Family {
        const char* prefix;
        std::vector<std::string> parts;  // "" for the index itself
        int least;
    };
    // A reminder has two texts for each index, such as "notifications/3/title" and
    // "notifications/3/text". A praise title has one, and its empty part gives the key
    // "move_result/3".
    const std::vector<Family> families = {{"notifications", {"/title", "/text"}, 1}, {"move_result", {""}, 8}};
    std::map<std::string, int> counts;
    for (const std::string& language : kLanguages) {
        const std::map<std::string, std::string> strings = table(language);
        for (const Family& family : families) {
            const std::string prefix = family.prefix;
            // Tested first because at() throws for a key that is not in the map.
            ASSERT_TRUE(strings.count(prefix + "/min_index") && strings.count(prefix + "/max_index")) << language << " " << prefix;
            // The limits are stored as texts in the string tables and have to be converted.
            const int min = std::atoi(strings.at(prefix + "/min_index").c_str());
            const int max = std::atoi(strings.at(prefix + "/max_index").c_str());
            // The upper limit does not count: from 1 to 9 there are 8 texts, with the numbers 1 to
            // 8.
            EXPECT_GE(max - min, family.least) << language << " " << prefix;
            // The first language in the list sets the number that the others have to match.
            if (!counts.count(prefix)) counts[prefix] = max - min;
            EXPECT_EQ(max - min, counts[prefix]) << language << " " << prefix << ": not as many as in " << kLanguages.front();
            for (int i = min; i < max; ++i) {
                for (const std::string& part : family.parts) {
                    const std::string key = prefix + "/" + std::to_string(i) + part;
                    EXPECT_TRUE(strings.count(key)) << language << " lacks " << key;
                }
            }
        }
    }
}

// The caption is formatted with the number of guessed bugs, the weight text and the animal name.
TEST(PackageLocalization, TheShareCaptionTakesExactlyANumberAndTwoTexts) {
    for (const std::string& language : kLanguages) {
        const std::map<std::string, std::string> strings = table(language);
        ASSERT_TRUE(strings.count("facebook_share/caption")) << language;
        // The arguments are passed by position at run time, so a translation with another order or
        // kind of conversions would read a number as a text pointer. Just the letters are
        // compared: "%2$s" also counts as "s".
        EXPECT_EQ(conversions(strings.at("facebook_share/caption")), (std::vector<std::string>{"d", "s", "s"})) << language;
    }
    // The checker itself.
    struct Case {
        const char* format;
        std::vector<std::string> expected;
    };
    for (const Case& c : std::vector<Case>{{"%d of %s", {"d", "s"}}, {"100%% %s", {"s"}}, {"%5.2f%ld", {"f", "d"}}, {"50%", {"<end>"}}}) {
        EXPECT_EQ(conversions(c.format), c.expected) << c.format;
    }
}

// The brain scale: one entry per result 1 to 100, each its own translated animal with a weight
// that grows with the result.
TEST(PackageBrainScale, EveryResultHasItsOwnTranslatedAnimalAndAGrowingWeight) {
    engine::AutoreleasePoolScope pool;
    auto* scale = engine::objectCast<engine::Array>(
        wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(nullptr, (kPackage + "/settings/animals.json").c_str()));
    ASSERT_NE(scale, nullptr);
    // The loop reads the indices 0 to 99, so the length has to be right first.
    ASSERT_EQ(scale->count(), 100u);
    std::set<std::string> seen;
    std::vector<std::map<std::string, std::string>> tables;
    // The tables are read once, before the loop, and not again for each of the 100 results.
    for (const std::string& language : kLanguages) tables.push_back(table(language));
    float previous = 0;
    for (std::size_t i = 0; i < 100; ++i) {
        auto* entry = engine::objectCast<engine::Dictionary>(scale->objectAtIndex(i));
        ASSERT_NE(entry, nullptr) << "result " << i + 1;
        const char* animal = stringAt(entry, "animal");
        auto* weight = engine::objectCast<engine::Float>(entry->objectForKey("weight"));
        // Both values are used without a further check in the rest of the loop.
        ASSERT_TRUE(animal != nullptr && weight != nullptr) << "result " << i + 1;
        // Shown with two decimals when fractional: a weight under 0.01 would read 0.00.
        EXPECT_GE(weight->getValue(), 0.01f) << "result " << i + 1;
        // Strictly greater, so two neighbouring results with the same weight fail as well.
        EXPECT_GT(weight->getValue(), previous) << "result " << i + 1;
        previous = weight->getValue();
        // The insertion reports false when the name is already in the set.
        EXPECT_TRUE(seen.insert(animal).second) << "result " << i + 1 << ": " << animal << " again";
        // Searching backwards from position 0 finds the text just at the beginning, so this tests
        // the prefix. The entry holds a key of the string tables and not a name to be shown.
        EXPECT_EQ(std::string(animal).rfind("animals/", 0), 0u) << "result " << i + 1 << ": " << animal;
        for (std::size_t l = 0; l < kLanguages.size(); ++l) {
            EXPECT_TRUE(tables[l].count(animal)) << kLanguages[l] << " lacks " << animal;
        }
    }
}

// Sounds: every name the game plays, clean and with headroom.
TEST(PackageSound, EveryNameTheGamePlaysHasACleanSound) {
    engine::AutoreleasePoolScope pool;
    engine::Dictionary* config = readObject("config.json");
    ASSERT_NE(config, nullptr);
    engine::Dictionary* sounds = readObject(stringAt(config, "sound_config_path"));
    ASSERT_NE(sounds, nullptr);
    struct Sound {
        std::string name;
        bool music;
    };
    // The first entry is the music and is held to different limits than the effects, which are
    // short and do not loop.
    std::vector<Sound> expected = {{"background", true}, {"button", false}, {"tap_wrong", false}, {"best_result", false}};
    // The numbered names start at 0: tap_ladybug0 to tap_ladybug5, and below bug_movement_hide0
    // and bug_movement_hide1.
    for (int i = 0; i < 6; ++i) expected.push_back({"tap_ladybug" + std::to_string(i), false});
    for (int i = 0; i < 2; ++i) expected.push_back({"bug_movement_hide" + std::to_string(i), false});
    // The largest magnitude of a 16-bit sample; the limits for loudness are fractions of it.
    constexpr int kFullScale = 32768;
    for (const Sound& sound : expected) {
        const char* file = stringAt(sounds, sound.name.c_str());
        ASSERT_NE(file, nullptr) << sound.name;
        int rate = 0;
        const std::vector<int> samples = wavSamples(kPackage + "/" + file, rate);
        // Also covers the uses of front() and back() below, which are undefined on an empty
        // vector.
        ASSERT_FALSE(samples.empty()) << sound.name << ": " << file << " is no 16-bit mono PCM WAV";
        ASSERT_GT(rate, 0);
        int peak = 0;
        int steepest = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            peak = std::max(peak, std::abs(samples[i]));
            // The largest jump between neighbouring samples is kept as the measure for the loop's
            // seam. The first sample has no predecessor.
            if (i > 0) steepest = std::max(steepest, std::abs(samples[i] - samples[i - 1]));
        }
        // The sound is mono, so the number of samples divided by the rate is its length in
        // seconds.
        const float seconds = float(samples.size()) / float(rate);
        // Worked out from left to right this is 24576, three quarters of full scale, which is
        // about 2.5 dB below it.
        EXPECT_LE(peak, kFullScale / 2 * 3 / 2) << sound.name << ": less than 2.5 dB of headroom";
        // An eighth of full scale is 4096.
        EXPECT_GE(peak, kFullScale / 8) << sound.name << ": too quiet";
        if (sound.music) {
            EXPECT_GE(seconds, 8.0f) << sound.name;
            // Looping: the step from the last sample back to the first is no larger than the
            // steepest step inside the loop.
            EXPECT_LE(std::abs(samples.back() - samples.front()), steepest) << sound.name << ": the loop has a seam";
        } else {
            // Effects answer a tap or accompany a short movement, so they have to be over soon.
            EXPECT_LE(seconds, 2.0f) << sound.name;
            // Faded in and out: no click at either end.
            EXPECT_LE(std::abs(samples.front()), kFullScale / 100) << sound.name;
            // The limit is 327, one per cent of full scale in whole numbers.
            EXPECT_LE(std::abs(samples.back()), kFullScale / 100) << sound.name;
        }
    }
}

// The screens, built from the package as the game builds them, on the narrowest visible canvas
// in every language.
class PackageScreens : public GLTestFixture {
protected:
    // Set in the constructor because the base SetUp, which runs later, is where the size is
    // needed.
    PackageScreens() {
        kWidth = 360;
        kHeight = 640;
    }
    void SetUp() override {
        // The labels and services reach the platform through the Java side, so nothing below can
        // work without it.
        ASSERT_NE(lbtest::jvm(), nullptr);
        lbtest::host::useDesktop();
        GLTestFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The root comes first; the art folder and the configuration files below are named
        // relative to it.
        files->setResourceRoot(kPackage);
        files->addSearchPath("art/phone");
        // The pictures come from the package for 1280 pixels of height while the screens are laid
        // out on a canvas of 2048. At this factor of 0.625, a picture 550 pixels wide counts as
        // 880 points.
        engine::Director::getInstance()->setContentScaleFactor(1280.0f / 2048.0f);
        ASSERT_TRUE(wrenlib::wrFontManager::getInstance()->loadConfig("fonts/fonts.json"));
        ASSERT_TRUE(wrenlib::wrLocalizationManager::getInstance()->loadLocalization("localization/localization.json"));
        ASSERT_TRUE(wrenlib::wrUIBuilder::sharedUIBuilder()->init("ui/ui_config.json"));
        wrenlib::wrUILoaderLibrary* library = wrenlib::wrUILoaderLibrary::sharedUILoadelLibrary();
        // These two types have to be known before a screen is built, or the builder would have no
        // loader for the nodes that name them.
        library->registerLoader("scene", wrenlib::wrNodeLoader::create());
        library->registerLoader("ladybug_sprite", kerrow::KrLadybugSpriteLoader::create());
    }
    void TearDown() override {
        // The builder, the localisation and the loader library are shared objects, so what SetUp
        // put into them is taken out again for the tests that follow. This happens before the base
        // fixture takes down the graphics.
        wrenlib::wrUIBuilder::sharedUIBuilder()->purge();
        wrenlib::wrLocalizationManager::getInstance()->unloadLocalization();
        wrenlib::wrUILoaderLibrary::sharedUILoadelLibrary()->unregisterLoader("ladybug_sprite");
        wrenlib::wrUILoaderLibrary::sharedUILoadelLibrary()->unregisterLoader("scene");
        GLTestFixture::TearDown();
    }

    // Keeps what the builder offers it, by name.
    class Owner : public engine::Object, public wrenlib::wrUINodeBinding {
    public:
        bool onBindRequest(const char* name, engine::Node* node) override {
            // Just the pointer is kept, not a share in the node, so it is good as long as the
            // built tree lives. A name offered twice keeps its last node and counts once.
            bound[name] = node;
            // True tells the builder that the name was taken.
            return true;
        }
        std::map<std::string, engine::Node*> bound;
    };

    // The narrowest visible canvas the screens are laid out for: a 9:19.5 phone on the 1536 x 2048
    // canvas (the screens' roots are this wide, centred).
    static constexpr float kVisibleWidth = 944.0f;
    // The full height of the canvas: narrow screens lose width at the sides and nothing at the top
    // or bottom. 2048 times 9 / 19.5 is about 945, so a width of 944 lies just inside.
    static constexpr float kVisibleHeight = 2048.0f;
    // 48 dp on the smallest screen (480 x 800 pixels, 1.5 pixels per dp), in canvas points.
    static constexpr float kMinimumTarget = 48.0f * 1.5f * 2048.0f / 800.0f;

    // Visits a node before its children and goes into hidden nodes too; a visitor that cares has
    // to check for visibility itself.
    static void walk(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
        visit(node);
        // A node without children may have no list at all.
        if (engine::Array* children = node->getChildren()) {
            for (engine::Object* child : *children) walk(static_cast<engine::Node*>(child), visit);
        }
    }
    // The node's box in the coordinates of the build's reference size.
    static engine::Rect worldBox(engine::Node* node) {
        // Two opposite corners are converted and then put in order, because a mirrored node swaps
        // them: corners at x 300 and x 200 give a box from 200 with a width of 100. This describes
        // nodes that are not rotated.
        const engine::Size size = node->getContentSize();
        const engine::Point a = node->convertToWorldSpace({0, 0});
        const engine::Point b = node->convertToWorldSpace({size.width, size.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

TEST_F(PackageScreens, ScreensBindTheNamesTheirScenesTakeWithWidgetsOfTheRightKind) {
    struct Expected {
        const char* file;
        // For each name the screen must offer, the test its node has to pass. An empty map means
        // that the screen must offer none.
        std::map<std::string, std::function<bool(engine::Node*)>> names;
    };
    auto label = [](engine::Node* n) { return dynamic_cast<wrenlib::wrLabel*>(n) != nullptr; };
    auto button = [](engine::Node* n) { return dynamic_cast<wrenlib::wrButton*>(n) != nullptr; };
    auto sprite = [](engine::Node* n) { return dynamic_cast<wrenlib::wrSprite*>(n) != nullptr; };
    auto twoStateToggle = [](engine::Node* n) {
        auto* toggle = dynamic_cast<wrenlib::wrToggle*>(n);
        if (toggle == nullptr) return false;
        // Selecting the second state and reading it back is the test, as a toggle with a single
        // state cannot report 1. This changes the built toggle, which is used for nothing
        // afterwards.
        toggle->setState(1);
        return toggle->getState() == 1u;  // a second state exists
    };
    // Large enough for the 10 x 10 field of 88-point cells.
    auto fieldBackground = [](engine::Node* n) {
        // The picture may be larger than the field but not smaller: ten cells of 88 points need
        // 880 in both directions.
        return dynamic_cast<wrenlib::wrSprite*>(n) != nullptr && n->getContentSize().width >= 880.0f &&
               n->getContentSize().height >= 880.0f;
    };
    auto twoStateToggledNode = [](engine::Node* n) {
        auto* toggled = dynamic_cast<wrenlib::wrToggledNode*>(n);
        return toggled != nullptr && toggled->getNumberOfStates() == 2u;
    };
    auto graphPlaceholder = [](engine::Node* n) {
        // The size must be exact, as the graph is drawn to fill it. Both numbers are whole and
        // have an exact float value, so comparing with == works.
        return dynamic_cast<wrenlib::wrNode*>(n) != nullptr && n->getContentSize().width == 1520.0f &&
               n->getContentSize().height == 885.0f;
    };
    const std::vector<Expected> screens = {
        {"splash_scene/splash_scene.json", {}},
        {"menu_scene/menu_scene.json",
         {{"label_result", label}, {"label_version", label}, {"toggle_button_sound", twoStateToggle},
          {"button_play", button}, {"button_stat", button}}},
        {"statistics_scene/statistics_scene.json", {{"graph_node_placeholder", graphPlaceholder}, {"button_home", button}}},
        {"game_scene/game_scene.json",
         {{"game_field_background", fieldBackground}, {"help_arrow", sprite}, {"help_cloud", sprite},
          {"label_help2", label}, {"label_help3", label}, {"toggle_button_sound", twoStateToggle}, {"button_home", button}}},
        {"game_scene/game_field_part.json", {{"toggled_sprite_back", twoStateToggledNode}, {"bug_sprite", sprite}}},
        {"move_result_scene/move_result_scene.json", {{"label_title", label}, {"label_result", label}, {"button_back", button}}},
        {"game_result_scene/game_result_scene.json",
         {{"label_result", label}, {"label_animal", label}, {"label_weight", label}, {"sprite_result_unit", sprite},
          {"sprite_best_result", sprite}, {"button_back", button}, {"button_share", button}}},
        {"game_result_scene/left_node.json", {}},
        {"game_result_scene/right_node.json", {}},
    };
    for (const Expected& screen : screens) {
        // A pool for each screen, so a built tree is let go before the next one is made.
        engine::AutoreleasePoolScope pool;
        auto* made = new Owner();
        made->autorelease();
        // Autorelease gives up the reference that came from new; this one keeps the owner alive
        // while the screen is built and its names are read.
        engine::Retained<Owner> owner(made);
        engine::Node* root = wrenlib::wrUIBuilder::sharedUIBuilder()->buildNode(screen.file, owner.get(), {kVisibleWidth, kVisibleHeight});
        ASSERT_NE(root, nullptr) << screen.file;
        // With equal numbers here and each expected name found below, the two sets are the same: a
        // name that no scene takes is reported too.
        EXPECT_EQ(owner->bound.size(), screen.names.size()) << screen.file;
        for (const auto& [name, isRight] : screen.names) {
            auto found = owner->bound.find(name);
            ASSERT_NE(found, owner->bound.end()) << screen.file << " binds no " << name;
            // The node is dereferenced so that typeid names its actual class and not the base
            // class.
            EXPECT_TRUE(isRight(found->second)) << screen.file << ": " << name << " is a " << typeid(*found->second).name();
        }
    }
}

// The menu's ladybugs and the result screen's decorations walk in from out of sight.
TEST_F(PackageScreens, DecorativeLadybugsStartOutOfSight) {
    struct Screen {
        const char* file;
        // Guards against a description without ladybugs, for which the checks in the loop would
        // pass unseen.
        int atLeast;
    };
    const Screen screens[] = {{"menu_scene/menu_scene.json", 2},
                              {"game_result_scene/left_node.json", 1},
                              {"game_result_scene/right_node.json", 1}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.file);
        engine::AutoreleasePoolScope pool;
        engine::Node* root = wrenlib::wrUIBuilder::sharedUIBuilder()->buildNode(screen.file, nullptr, {kVisibleWidth, kVisibleHeight});
        ASSERT_NE(root, nullptr);
        int ladybugs = 0;
        // The widest visible canvas (3:4) shows the whole canvas, centred on the root.
        const float side = (1536.0f - kVisibleWidth) / 2;
        // The root is 944 wide and lies in the middle of 1536, which leaves 296 on each side. In
        // the root's coordinates the widest screen runs from -296 to 1240.
        const engine::Rect widest(-side, 0, 1536, 2048);
        walk(root, [&](engine::Node* node) {
            auto* ladybug = dynamic_cast<kerrow::KrLadybugSprite*>(node);
            if (ladybug == nullptr) return;
            ++ladybugs;
            const engine::Size size = ladybug->getContentSize();
            // Half of the longer side after scaling, used in both directions, so it does not
            // matter which way the ladybug faces. A size of 200 x 120 at scale 0.5 gives 50.
            const float reach = std::max(size.width, size.height) * ladybug->getScale() / 2;
            const engine::Point start = ladybug->getStartPoint();
            // Being beyond one edge is enough. With a reach of 50 a start at x = -350 passes,
            // since -300 lies left of -296, while -340 would show a strip on the widest screen.
            EXPECT_TRUE(start.x + reach < widest.getMinX() || start.x - reach > widest.getMaxX() ||
                        start.y + reach < widest.getMinY() || start.y - reach > widest.getMaxY())
                << "a ladybug starts in sight at " << start.x << ", " << start.y;
            // The end of the walk is held against the narrowest canvas instead, so the ladybug
            // arrives in sight on the wider ones too.
            EXPECT_TRUE(engine::Rect(0, 0, kVisibleWidth, kVisibleHeight).containsPoint(ladybug->getFinishPoint()));
        });
        EXPECT_GE(ladybugs, screen.atLeast);
    }
}

// Texts stay inside the narrowest visible canvas in every language, and every button is large
// enough to hit on the smallest screen.
TEST_F(PackageScreens, TextsFitAndButtonsAreLargeEnoughInEveryLanguage) {
    const std::vector<std::string> files = {"splash_scene/splash_scene.json", "menu_scene/menu_scene.json",
                                            "statistics_scene/statistics_scene.json", "game_scene/game_scene.json",
                                            "move_result_scene/move_result_scene.json",
                                            "game_result_scene/game_result_scene.json"};
    wrenlib::wrLocalizationManager* localization = wrenlib::wrLocalizationManager::getInstance();
    for (const std::string& language : kLanguages) {
        if (language != localization->getCurrentLanguage()) {
            // Changed before the screens are built, so the labels below are made in this language.
            // The choice stays for the following screens until the next language is set.
            ASSERT_TRUE(localization->setCurrentLanguage(language.c_str()));
        }
        for (const std::string& file : files) {
            engine::AutoreleasePoolScope pool;
            engine::Node* root = wrenlib::wrUIBuilder::sharedUIBuilder()->buildNode(file.c_str(), nullptr, {kVisibleWidth, kVisibleHeight});
            ASSERT_NE(root, nullptr) << file;
            // Counted so that a description that lost its labels does not pass for one whose texts
            // fit.
            int labels = 0;
            walk(root, [&](engine::Node* node) {
                const engine::Rect box = worldBox(node);
                if (auto* label = dynamic_cast<wrenlib::wrLabel*>(node)) {
                    ++labels;
                    // The text as shown. For a localised label getText still gives the key, so
                    // equal texts mean that the look-up found no translation.
                    const std::string text = label->getLocalizedText()->getString();
                    if (label->getLocalized()) {
                        EXPECT_NE(text, label->getText()->getString()) << language << " " << file << ": untranslated";
                    }
                    // The four sides are checked one by one, so a failure tells where the text
                    // runs out. Touching the edge is allowed.
                    EXPECT_GE(box.getMinX(), 0.0f) << language << " " << file << ": " << text;
                    EXPECT_LE(box.getMaxX(), kVisibleWidth) << language << " " << file << ": " << text;
                    EXPECT_GE(box.getMinY(), 0.0f) << language << " " << file << ": " << text;
                    EXPECT_LE(box.getMaxY(), kVisibleHeight) << language << " " << file << ": " << text;
                }
                // Hidden buttons cannot be hit and are left out, unlike hidden labels, which are
                // measured because they may be shown later.
                if (dynamic_cast<wrenlib::wrButton*>(node) != nullptr && node->isVisible()) {
                    // The minimum is 48 times 1.5, or 72 pixels, times 2.56 canvas points per
                    // pixel, which is about 184 points.
                    EXPECT_GE(box.size.width, kMinimumTarget) << language << " " << file;
                    EXPECT_GE(box.size.height, kMinimumTarget) << language << " " << file;
                }
            });
            EXPECT_GT(labels, 0) << file;
        }
    }
}

// The texts the code puts into the screens' headlines stay on one line in every language: every
// animal name of the brain scale on the result screen and every praise title of the move result.
TEST_F(PackageScreens, EveryAnimalNameAndPraiseTitleFitsOneLine) {
    // This pool covers the whole test and holds the brain scale; the trees get pools of their own
    // inside the loop.
    engine::AutoreleasePoolScope pool;
    auto* scale = engine::objectCast<engine::Array>(
        wrenlib::wrKeyedArchiver::unarchiveObjectWithFile(nullptr, (kPackage + "/settings/animals.json").c_str()));
    ASSERT_NE(scale, nullptr);
    std::vector<std::string> animals;
    for (engine::Object* entry : *scale) {
        // The keys are copied into strings, so they do not depend on the list they came from.
        if (const char* animal = stringAt(engine::objectCast<engine::Dictionary>(entry), "animal")) animals.push_back(animal);
    }
    // Otherwise the headline for the animals would have nothing to measure.
    ASSERT_FALSE(animals.empty());
    struct Headline {
        const char* file;
        const char* name;
        // Gets the language's table because the range of the praise titles is written in it; the
        // animals are the same for each language and ignore it.
        std::function<std::vector<std::string>(const std::map<std::string, std::string>&)> keys;
    };
    const std::vector<Headline> headlines = {
        {"game_result_scene/game_result_scene.json", "label_animal", [&](const auto&) { return animals; }},
        {"move_result_scene/move_result_scene.json", "label_title", [](const std::map<std::string, std::string>& strings) {
             std::vector<std::string> keys;
             const int max = std::atoi(strings.at("move_result/max_index").c_str());
             // The upper limit is left out, as it is when the titles are drawn.
             for (int i = std::atoi(strings.at("move_result/min_index").c_str()); i < max; ++i) {
                 keys.push_back("move_result/" + std::to_string(i));
             }
             return keys;
         }},
    };
    for (const std::string& language : kLanguages) {
        const std::map<std::string, std::string> strings = table(language);
        for (const Headline& headline : headlines) {
            SCOPED_TRACE(std::string(headline.file) + " in " + language);
            // The tree is let go at the end of this block, so the label taken from it must not be
            // used later.
            engine::AutoreleasePoolScope built;
            auto* made = new Owner();
            made->autorelease();
            engine::Retained<Owner> owner(made);
            ASSERT_NE(wrenlib::wrUIBuilder::sharedUIBuilder()->buildNode(headline.file, owner.get(), {kVisibleWidth, kVisibleHeight}),
                      nullptr);
            // For a name that was not bound, the map yields null, the cast keeps it null, and the
            // next line reports it.
            auto* label = dynamic_cast<wrenlib::wrLabel*>(owner->bound[headline.name]);
            ASSERT_NE(label, nullptr) << headline.name;
            // A capital and a letter that goes below the base line give the full height of a line
            // in this label's font.
            label->setText("Ag");
            const float oneLine = label->getContentSize().height;
            ASSERT_GT(oneLine, 0.0f);
            const std::vector<std::string> keys = headline.keys(strings);
            EXPECT_FALSE(keys.empty());
            for (const std::string& key : keys) {
                ASSERT_TRUE(strings.count(key)) << key;
                // One label is used for all texts, so font, size and wrapping width are those of
                // the real screen.
                label->setText(strings.at(key).c_str());
                const engine::Rect box = worldBox(label);
                // A second line would add far more than half a point, so the allowance covers
                // rounding alone.
                EXPECT_LE(label->getContentSize().height, oneLine + 0.5f) << strings.at(key) << " takes more than one line";
                // A text can stay on one line and still be too wide, so the sides are checked as
                // well.
                EXPECT_GE(box.getMinX(), 0.0f) << strings.at(key);
                EXPECT_LE(box.getMaxX(), kVisibleWidth) << strings.at(key);
            }
        }
    }
}

} // namespace
