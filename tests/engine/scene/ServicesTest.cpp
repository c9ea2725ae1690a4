/*
 * Exercises three kinds of shared service: notifications posted by name and sender, the texture
 * size limit, and an application's run result and language choice. A listener records the senders
 * it hears and can run a hook in the middle of a post, which is how removal during delivery is
 * tested. The notification center, configuration and director are shared by the whole process, so
 * the tests remove their observers, restore the old texture size and reset the director.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/String.h"
#include "engine/render/Configuration.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Listener : public Object {
public:
    void heard(Object* o) {
        got.push_back(o);
        if (onHeard) onHeard();
    }
    std::vector<Object*> got;
    // Runs after the sender was recorded, so a hook that unregisters its own listener does not
    // lose the entry for the current post.
    std::function<void()> onHeard;
};

} // namespace

TEST(NotificationCenter, DeliversByNameAndSenderAndSurvivesRemovalDuringAPost) {
    NotificationCenter* nc = NotificationCenter::getInstance();
    Retained<Listener> any(new Listener()), filtered(new Listener()), other(new Listener());
    // Retained holds a reference of its own, so the one that came with new is given back here;
    // keeping it would leak the listeners.
    any->release();
    filtered->release();
    other->release();
    Retained<String> sender(String::create("sender"));
    nc->addObserver(any, callfuncO_selector(Listener::heard), "ping", nullptr);
    nc->addObserver(any, callfuncO_selector(Listener::heard), "ping", nullptr); // ignored
    nc->addObserver(filtered, callfuncO_selector(Listener::heard), "ping", sender);
    nc->addObserver(other, callfuncO_selector(Listener::heard), "pong", nullptr);

    // This post has no sender, so it reaches any but not filtered, which asked for one particular
    // sender. Two posts must give any two entries; four would mean that the repeated registration
    // had counted.
    nc->postNotification("ping");
    nc->postNotification("ping", sender);
    EXPECT_EQ(any->got, (std::vector<Object*>{nullptr, sender.get()}));
    EXPECT_EQ(filtered->got, (std::vector<Object*>{sender.get()}));
    EXPECT_TRUE(other->got.empty());

    // The first observer removes itself and the next one while the post runs.
    any->onHeard = [&] {
        // any already holds two entries and records the third before this hook runs. filtered is
        // registered later, so it must be skipped within the same post and stay at one.
        nc->removeAllObservers(any);
        nc->removeObserver(filtered, "ping");
    };
    nc->postNotification("ping", sender);
    EXPECT_EQ(any->got.size(), 3u);
    EXPECT_EQ(filtered->got.size(), 1u);
    EXPECT_FALSE(nc->hasObservers("ping"));
    EXPECT_EQ(nc->removeAllObservers(other), 1);
    EXPECT_FALSE(nc->hasObservers("pong"));
}

TEST(Configuration, MaxTextureSizeIsSettableAndRefusesNonsense) {
    Configuration* c = Configuration::getInstance();
    const int old = c->getMaxTextureSize();
    EXPECT_GT(old, 0);
    c->setMaxTextureSize(8192);
    EXPECT_EQ(c->getMaxTextureSize(), 8192);
    c->setMaxTextureSize(0);
    EXPECT_EQ(c->getMaxTextureSize(), 8192);
    c->setMaxTextureSize(old);
}

namespace {

class TestApp : public Application {
public:
    // The answer decides the result of run: true gives 0, false gives 1.
    bool applicationDidFinishLaunching() override {
        ++launches;
        return launchResult;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    int launches = 0;
    bool launchResult = true;
};

struct LocaleCase {
    const char* locale;
    LanguageType language;
};

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

} // namespace

TEST_P(LocaleTest, LanguageComesFromTheLocaleName) {
    EXPECT_EQ(Application::languageFromLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

// The language code in front decides, whatever territory, codeset or modifier follows:
// "pt_BR@latin" gives Portuguese, and a bare "fr" is enough for French. "C" and a null pointer
// fall back to English.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleTest,
                         ::testing::Values(LocaleCase{"de_DE.UTF-8", LanguageType::German},
                                           LocaleCase{"ru_RU", LanguageType::Russian},
                                           LocaleCase{"fr", LanguageType::French},
                                           LocaleCase{"EN_us.utf8", LanguageType::English},
                                           LocaleCase{"pt_BR@latin", LanguageType::Portuguese},
                                           LocaleCase{"C", LanguageType::English},
                                           LocaleCase{"", LanguageType::English},
                                           LocaleCase{nullptr, LanguageType::English}));

TEST(Application, SharedInstanceRunLaunchesAndLanguageFollowsTheEnvironment) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        // The instance is registered for as long as this object lives, hence the inner block:
        // getInstance must give null again once it is closed.
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_EQ(app.run(), 0);
        app.launchResult = false;
        EXPECT_EQ(app.run(), 1);
        EXPECT_EQ(app.launches, 2);
        app.setAnimationInterval(1.0 / 30);
        EXPECT_DOUBLE_EQ(Director::getInstance()->getAnimationInterval(), 1.0 / 30);
        Director::getInstance()->reset();

        setenv("LC_ALL", "", 1);
        setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
        setenv("LANG", "de_DE.UTF-8", 1);
        EXPECT_EQ(app.getCurrentLanguage(), LanguageType::Russian);
        // LC_ALL now outranks both other variables. Taking it and LC_MESSAGES away lets LANG
        // decide, and with none of the three left the answer is English.
        setenv("LC_ALL", "fr_FR", 1);
        EXPECT_EQ(app.getCurrentLanguage(), LanguageType::French);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        EXPECT_EQ(app.getCurrentLanguage(), LanguageType::German);
        unsetenv("LANG");
        EXPECT_EQ(app.getCurrentLanguage(), LanguageType::English);
        EXPECT_EQ(app.getTargetPlatform(), TargetPlatform::Linux);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}
