/*
 * Exercises the shared localisation and font managers on small JSON files written into a temporary
 * package. Loading a configuration reads one text table per language, makes the default language
 * current and then notifies the delegates; look-ups walk the current table and hand the key back
 * when they find no text. Both managers are singletons that keep their state between tests, and
 * the localisation manager stores delegates by address only, so the fixture has to unload the
 * tables and take every listener off again.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/data/FileUtils.h"
#include "kit/resources/wrFontManager.h"
#include "kit/resources/wrLocalizationManager.h"
#include "kit/resources/wrLocalizationManagerDelegate.h"
#include "tests/support/TestPackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace wrenlib;
using kittest::TestPackage;

namespace {

// Notes every notice in one shared log; may run an action inside the language notice.
class Listener : public wrLocalizationManagerDelegate {
public:
    // The log is borrowed and has to outlive the listener. Several listeners write to the same
    // one, which makes the order between them visible.
    Listener(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
    void localizationWasLoadedInLocalizationManager(wrLocalizationManager*) override {
        m_log->push_back(m_name + ":loaded");
    }
    void languageWasChangedInLocalizationManager(wrLocalizationManager* manager) override {
        // Reads the language back from the manager instead of taking it from the caller, so the
        // line also proves that the change was complete before the notice went out.
        m_log->push_back(m_name + ":" + manager->getCurrentLanguage());
        // Runs while the manager is still going through its delegates, which lets a test change
        // the list in the middle of a notice.
        if (onLanguage) onLanguage();
    }
    std::function<void()> onLanguage;

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

class LocalizationManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // Starts from an unloaded manager whatever ran before, since the instance is shared.
        manager()->unloadLocalization();
        package.write("loc/en.json", R"({"menu": {"play": "Play", "deep": {"er": "Deeper"}, "count": 3},
                                         "play": "play!", "title": "Title", "font": "Sans"})");
        package.write("loc/de.json", R"({"menu": {"play": "Spielen"}, "font": "Serif"})");
        package.write("loc/ru.json", R"({"menu": {"play": "Играть"}})");
        package.write("loc/broken.json", R"(["not", "an", "object"])");
        // The table names are relative to the configuration's own directory. "fr" names a file
        // that is never written and "xx" one whose root is an array, so only en, de and ru can be
        // used.
        config = package.write("loc/config.json", R"({"default_language": "en",
            "supported_languages": {"en": "en.json", "de": "de.json", "fr": "missing.json", "xx": "broken.json", "ru": "ru.json"}})");
    }
    void TearDown() override {
        manager()->unloadLocalization();
        // Listeners must be taken off before the fixture destroys them, or the manager would keep
        // addresses of dead objects. One that a test has already removed may be removed again
        // without effect.
        for (Listener* listener : registered) manager()->removeDelegate(listener);
        engine::FileUtils::getInstance()->reset();
    }
    static wrLocalizationManager* manager() { return wrLocalizationManager::getInstance(); }
    // Creates, records and registers a listener in one step, so that TearDown can find it.
    // Listeners made on a test's own stack do not pass through here and have to be removed by that
    // test.
    Listener* listen(const std::string& name) {
        listeners.push_back(std::make_unique<Listener>(name, &log));
        registered.push_back(listeners.back().get());
        manager()->addDelegate(listeners.back().get());
        return listeners.back().get();
    }
    static std::vector<std::string> available() {
        std::vector<std::string> codes;
        for (engine::Object* code : *manager()->getAvailableLanguages()) codes.push_back(static_cast<engine::String*>(code)->getString());
        return codes;
    }

    engine::AutoreleasePoolScope pool;
    TestPackage package;
    std::string config;
    std::vector<std::string> log;
    // Held through pointers, because the manager remembers addresses and growing this vector would
    // otherwise move the listeners.
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<Listener*> registered;
};

} // namespace

TEST_F(LocalizationManagerTest, StartsEmptyAndGivesKeysBack) {
    EXPECT_STREQ(manager()->getLocalizedString("menu/play"), "menu/play");
    EXPECT_STREQ(manager()->getCurrentLanguage(), "");
    // With nothing loaded, the language getters give an empty string, not null, so the result can
    // be compared at once.
    EXPECT_STREQ(manager()->getDefaultLanguage(), "");
    EXPECT_TRUE(manager()->getAvailableLanguages()->empty());
    // A null key comes back as null, in line with the rule that a key without text is returned as
    // it is.
    EXPECT_EQ(manager()->getLocalizedString(nullptr), nullptr);
    EXPECT_FALSE(manager()->setCurrentLanguage("en"));
}

TEST_F(LocalizationManagerTest, LoadKeepsTheReadableTablesAndNotifies) {
    listen("a");
    listen("b");
    // Succeeds although two of the five tables cannot be read; what counts is that the default
    // language has one.
    ASSERT_TRUE(manager()->loadLocalization(config.c_str()));
    EXPECT_STREQ(manager()->getDefaultLanguage(), "en");
    EXPECT_STREQ(manager()->getCurrentLanguage(), "en");
    // The codes keep the order of the configuration and are not sorted, which would have put de
    // first.
    EXPECT_EQ(available(), (std::vector<std::string>{"en", "de", "ru"}));
    // Delegates are told in order of registration, and all of them hear about the load before the
    // first one hears about the language.
    EXPECT_EQ(log, (std::vector<std::string>{"a:loaded", "b:loaded", "a:en", "b:en"}));

    log.clear();
    ASSERT_TRUE(manager()->parseLocalizationData(config.c_str()));  // parsing alone: no notice, no language
    EXPECT_TRUE(log.empty());
    EXPECT_STREQ(manager()->getCurrentLanguage(), "");
    // The tables are there, but without a current language none is consulted, so the key comes
    // back.
    EXPECT_STREQ(manager()->getLocalizedString("title"), "title");
}

TEST_F(LocalizationManagerTest, LookUpWalksPathKeys) {
    ASSERT_TRUE(manager()->loadLocalization(config.c_str()));
    struct Case {
        const char* key;
        const char* text;
    };
    // "play" stands both at the top and inside "menu" with different texts, which shows that the
    // whole path decides and not its last part. An empty part, as in "menu/" or "/play", matches
    // nothing.
    const Case cases[] = {
        {"menu/play", "Play"}, {"menu/deep/er", "Deeper"}, {"play", "play!"},
        {"menu/quit", "menu/quit"},      // missing member
        {"menu", "menu"},                // an object, not a string
        {"menu/count", "menu/count"},    // a number
        {"title/x", "title/x"},          // walking through a string
        {"nothing/play", "nothing/play"}, {"", ""}, {"menu/", "menu/"}, {"/play", "/play"},
    };
    for (const Case& c : cases) EXPECT_STREQ(manager()->getLocalizedString(c.key), c.text) << c.key;
    const char* key = "menu/quit";
    // Compares addresses. A caller may detect a miss this way, but has to keep its key alive as
    // long as it uses the result.
    EXPECT_EQ(manager()->getLocalizedString(key), key);  // the key itself, not a copy

    // No fallback to the default language.
    ASSERT_TRUE(manager()->setCurrentLanguage("de"));
    EXPECT_STREQ(manager()->getLocalizedString("menu/play"), "Spielen");
    // The English table has "Title" and the German one lacks it, so the plain key shows that no
    // other language was tried.
    EXPECT_STREQ(manager()->getLocalizedString("title"), "title");
}

TEST_F(LocalizationManagerTest, SetCurrentLanguageNotifiesOnlyOnAChange) {
    ASSERT_TRUE(manager()->loadLocalization(config.c_str()));
    listen("a");
    EXPECT_FALSE(manager()->setCurrentLanguage("en"));  // already current
    EXPECT_FALSE(manager()->setCurrentLanguage("fr"));  // its table did not load
    EXPECT_FALSE(manager()->setCurrentLanguage("EN"));  // exact comparison
    EXPECT_FALSE(manager()->setCurrentLanguage(nullptr));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(manager()->setCurrentLanguage("ru"));
    EXPECT_STREQ(manager()->getCurrentLanguage(), "ru");
    EXPECT_EQ(log, std::vector<std::string>{"a:ru"});
}

TEST_F(LocalizationManagerTest, FailedLoadsKeepThePreviousLocalization) {
    ASSERT_TRUE(manager()->loadLocalization(config.c_str()));
    ASSERT_TRUE(manager()->setCurrentLanguage("de"));
    listen("a");
    // Each text breaks one condition: an empty or absent default, no language list, a default that
    // is not listed or whose table is missing or not an object, a root that is not an object, and
    // malformed JSON. "fr" and "xx" are harmless in the fixture's configuration and fatal here,
    // because here they are the default.
    const char* const configs[] = {
        R"({"default_language": "", "supported_languages": {"en": "en.json"}})",
        R"({"supported_languages": {"en": "en.json"}})",
        R"({"default_language": "en"})",
        R"({"default_language": "it", "supported_languages": {"en": "en.json"}})",
        R"({"default_language": "fr", "supported_languages": {"en": "en.json", "fr": "missing.json"}})",
        R"({"default_language": "xx", "supported_languages": {"xx": "broken.json"}})",
        R"(["en"])",
        "{broken",
    };
    for (const char* text : configs) {
        const std::string path = package.write("loc/other.json", text);
        EXPECT_FALSE(manager()->loadLocalization(path.c_str())) << text;
    }
    EXPECT_FALSE(manager()->loadLocalization(package.path("loc/none.json").c_str()));
    EXPECT_FALSE(manager()->loadLocalization(nullptr));
    EXPECT_TRUE(log.empty());
    // German was chosen by hand before the failures, so finding it still current shows that they
    // did not even reset the language to the default.
    EXPECT_STREQ(manager()->getCurrentLanguage(), "de");
    EXPECT_STREQ(manager()->getLocalizedString("menu/play"), "Spielen");

    // A later successful load makes the default current again.
    ASSERT_TRUE(manager()->loadLocalization(config.c_str()));
    EXPECT_STREQ(manager()->getCurrentLanguage(), "en");
}

TEST_F(LocalizationManagerTest, DelegatesAreKeptByAddressOnce) {
    Listener* a = listen("a");
    // A second registration of the same address is ignored; otherwise each line in the log below
    // would appear twice.
    manager()->addDelegate(a);
    EXPECT_TRUE(manager()->containsDelegate(a));
    Listener other("other", &log);
    EXPECT_FALSE(manager()->containsDelegate(&other));
    // This listener lives on the stack and was never registered, so it needs no clean-up.
    manager()->removeDelegate(&other);  // not registered: nothing
    ASSERT_TRUE(manager()->loadLocalization(config.c_str()));
    EXPECT_EQ(log, (std::vector<std::string>{"a:loaded", "a:en"}));
    manager()->removeDelegate(a);
    EXPECT_FALSE(manager()->containsDelegate(a));
    log.clear();
    manager()->setCurrentLanguage("de");
    EXPECT_TRUE(log.empty());
}

TEST_F(LocalizationManagerTest, DelegatesMayChangeTheListDuringANotice) {
    ASSERT_TRUE(manager()->loadLocalization(config.c_str()));
    Listener* a = listen("a");
    Listener* b = listen("b");
    Listener* c = listen("c");
    Listener late("late", &log);
    // b removes itself and c, and adds a newcomer: c is not called any more, the newcomer only next time.
    b->onLanguage = [&] {
        // Removing itself does not destroy the listener, because the manager only lets go of an
        // address; the running function stays valid until it returns.
        manager()->removeDelegate(b);
        manager()->removeDelegate(c);
        manager()->addDelegate(&late);
    };
    ASSERT_TRUE(manager()->setCurrentLanguage("de"));
    // c was registered when the notice began but removed before its turn. Calling it anyway could
    // reach an object its owner had already deleted, so membership has to be checked again before
    // each call.
    EXPECT_EQ(log, (std::vector<std::string>{"a:de", "b:de"}));
    log.clear();
    ASSERT_TRUE(manager()->setCurrentLanguage("ru"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:ru", "late:ru"}));
    // This one was added outside listen(), so TearDown does not know it. Left in place, its
    // address would outlive the object.
    manager()->removeDelegate(&late);
    manager()->removeDelegate(a);
}

TEST_F(LocalizationManagerTest, LocalizedFilenamesInsertTheLanguage) {
    ASSERT_TRUE(manager()->loadLocalization(config.c_str()));
    ASSERT_TRUE(manager()->setCurrentLanguage("ru"));
    // Relative names are resolved against this root, which is why the results can be compared with
    // full paths in the package.
    engine::FileUtils::getInstance()->setResourceRoot(package.root());
    const std::string found = package.write("images/logo-ru.png", "png");
    // Wrapped in std::string to compare the text; two char pointers would be compared by address.
    EXPECT_EQ(std::string(manager()->getLocalizedFilename("images/logo.png")), found);
    // Formed whether or not the file exists.
    EXPECT_EQ(std::string(manager()->getLocalizedFilename("images/title.png")), package.path("images/title-ru.png"));
    // The code goes before the last dot only: neither the first dot of ".tar.gz" nor the one in
    // the directory name is touched.
    EXPECT_EQ(std::string(manager()->getLocalizedFilename("dir.d/archive.tar.gz")), package.path("dir.d/archive.tar-ru.gz"));
    // The file utilities' search paths are used.
    engine::FileUtils::getInstance()->addSearchPath("art/hd");
    const std::string inPackage = package.write("art/hd/ui/button-ru.png", "png");
    // The name with the language in it is what gets searched for, so the file is found under
    // art/hd though the caller gave no such directory.
    EXPECT_EQ(std::string(manager()->getLocalizedFilename("ui/button.png")), inPackage);
}

TEST(FontManagerTest, MapsNamesFromTheConfiguration) {
    engine::AutoreleasePoolScope pool;
    TestPackage package;
    wrFontManager* fonts = wrFontManager::getInstance();
    // Before any configuration, a name stands for itself, so code can ask for a font without
    // checking whether a map was loaded.
    EXPECT_STREQ(fonts->getFontName("Title"), "Title");
    EXPECT_EQ(fonts->getFontName(nullptr), nullptr);
    ASSERT_TRUE(fonts->loadConfig(package.write("fonts.json", R"({"Title": "fonts/DejaVuSans-Bold.ttf", "Size": 12, "Body": "DejaVu Sans"})").c_str()));
    EXPECT_STREQ(fonts->getFontName("Title"), "fonts/DejaVuSans-Bold.ttf");
    EXPECT_STREQ(fonts->getFontName("Body"), "DejaVu Sans");
    // The value is the number 12, not a string, so it does not count as a mapping and the name
    // comes back.
    EXPECT_STREQ(fonts->getFontName("Size"), "Size");
    const char* unknown = "Other";
    // Like an untranslated key, an unknown name is returned as the same pointer and not as a copy.
    EXPECT_EQ(fonts->getFontName(unknown), unknown);

    // Missing, empty or non-object files keep the map.
    EXPECT_FALSE(fonts->loadConfig(package.path("none.json").c_str()));
    // An object without members is refused and keeps the map, whereas one with any member is
    // accepted, as the last load of this test shows.
    EXPECT_FALSE(fonts->loadConfig(package.write("empty.json", "{}").c_str()));
    EXPECT_FALSE(fonts->loadConfig(package.write("list.json", R"(["Title"])").c_str()));
    EXPECT_STREQ(fonts->getFontName("Title"), "fonts/DejaVuSans-Bold.ttf");

    // A new file replaces the whole map.
    ASSERT_TRUE(fonts->loadConfig(package.write("other.json", R"({"Body": "Serif"})").c_str()));
    EXPECT_STREQ(fonts->getFontName("Title"), "Title");
    EXPECT_STREQ(fonts->getFontName("Body"), "Serif");
    // Accepted, yet its only value is a number, so no mapping is left. This empties the shared
    // manager again at the end of the test.
    ASSERT_TRUE(fonts->loadConfig(package.write("drop.json", R"({"x": 1})").c_str()));
}

TEST_F(LocalizationManagerTest, KeysWithoutTextAreRemembered) {
    EXPECT_STREQ(manager()->getLocalizedString("menu/unloaded"), "menu/unloaded");
    // Misses are noted only while a table is in use; otherwise each key asked for before loading
    // would be listed as untranslated.
    EXPECT_FALSE(manager()->wasMissing("menu/unloaded")) << "no table: nothing is missing yet";
    ASSERT_TRUE(manager()->loadLocalization(config.c_str()));
    EXPECT_STREQ(manager()->getLocalizedString("menu/play"), "Play");
    EXPECT_STREQ(manager()->getLocalizedString("menu/gone"), "menu/gone");
    EXPECT_FALSE(manager()->wasMissing("menu/play"));
    EXPECT_TRUE(manager()->wasMissing("menu/gone"));
    // A key counts as missing only after someone has asked for it; wasMissing itself does not
    // search the table.
    EXPECT_FALSE(manager()->wasMissing("menu/never_asked"));
    // A key that only another language lacks.
    ASSERT_TRUE(manager()->setCurrentLanguage("de"));
    EXPECT_STREQ(manager()->getLocalizedString("title"), "title");
    // English has this text, but the look-up was made in German. What is remembered depends on the
    // language current at the time of asking.
    EXPECT_TRUE(manager()->wasMissing("title"));
}
