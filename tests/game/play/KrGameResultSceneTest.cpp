// The result screen: what it shows and records, the new-best mark, sharing, leaving through the
// rate-us prompt or an interstitial, analytics, the banner and Kiip, and the services it leaves
// when it goes.
#include "game/play/KrGameResultScene.h"

#include "engine/base/Boxed.h"
#include "game/navigation/KrMenuScene.h"
#include "game/navigation/KrSceneFactory.h"
#include "game/navigation/KrTransitionScene.h"
#include "game/play/KrBrain.h"
#include "kit/widgets/wrButtonDef.h"
#include "kit/widgets/wrLabelDef.h"
#include "kit/widgets/wrSprite.h"
#include "kit/widgets/wrSpriteDef.h"
#include "tests/game/play/ResultScreensTest.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using kerrow::KrBrain;
using kerrow::KrChartboost;
using kerrow::KrFacebook;
using kerrow::KrGameResultScene;
using kerrow::KrGlobalData;
using namespace playtest;

namespace {

// Null becomes a visible marker, so a missing string shows up as a readable mismatch in a
// comparison instead of being dereferenced.
std::string text(engine::String* value) { return value != nullptr ? value->getString() : "<null>"; }

// Read afresh at each call, because making a result screen can raise the best; a test that needs
// the old value has to take it before `make`.
int best() { return KrGlobalData::getInstance()->getMaxResult(); }

// Counts the results held in memory. `storedFile` reads the same list back from disk, and the
// tests compare the two to see that a new result is written out at once.
std::size_t storedCount() { return KrGlobalData::getInstance()->getStatisticsData()->getResults()->count(); }

bool isMenu(engine::Scene* scene) { return engine::objectCast<kerrow::KrMenuScene>(scene) != nullptr; }

// Stand-ins for the other screens or objects that may take a service over.
class OtherRateUsDelegate : public wrenlib::wrRateUsDelegate {};
// Like the rate-us one above, it needs no overrides: the tests just compare its address with what
// the service returns as its delegate.
class OtherKiipDelegate : public wrenlib::wrKiipKitDelegate {};
class OtherChartboostDelegate : public kerrow::KrChartboostDelegate {
public:
    void onInterstitialClosed() override {}
};
class OtherFacebookDelegate : public kerrow::KrFacebookDelegate {
public:
    void onShareResultSucceeded() override {}
    void onShareResultFailed() override {}
};

// Adds to the shared fixture the ways to make, show and slide in a result screen, a reader for the
// stored file, and the Java-side callbacks that end a share, close an interstitial or report Kiip
// events.
class KrGameResultSceneTest : public ResultScreensTest {
protected:
    // A result screen made by the factory after a game with the result.
    static KrGameResultScene* make(int result) {
        // The result goes into the global data first, because the screen takes it from there and
        // records it while the factory is making it. Set afterwards, it would come too late.
        KrGlobalData::getInstance()->setLastGuessedBugs(result);
        return engine::objectCast<KrGameResultScene>(kerrow::KrSceneFactory::create()->getScene(kerrow::KrSceneKeyGameResult));
    }
    // The screen as the running scene, entered without a slide.
    KrGameResultScene* show(int result) { return run(make(result)); }
    // The screen sliding in, as the game scene replaces itself by it.
    KrGameResultScene* slideIn(int result) {
        KrGameResultScene* scene = make(result);
        // EXPECT rather than ASSERT, since a googletest ASSERT can't be used in a function that
        // returns a value. The null check below keeps the transition from being made without a
        // scene, and the caller asserts on the returned pointer.
        EXPECT_NE(scene, nullptr);
        if (scene != nullptr) director()->replaceScene(kerrow::KrTransitionScene::create(0.3f, scene));
        return scene;
    }
    // Finds the back button by elimination: the first collected button that isn't the share
    // button. This holds while the screen has those two; with a third button the answer would
    // depend on the order of collection.
    static wrenlib::wrButton* backButton(KrGameResultScene* scene) {
        std::vector<wrenlib::wrButton*> buttons;
        collectButtons(scene, buttons);
        for (wrenlib::wrButton* button : buttons) {
            if (button != scene->getShareButton()) return button;
        }
        return nullptr;
    }
    static std::vector<std::string> callsNamed(const char* className, const std::string& method) {
        std::vector<std::string> out;
        for (const std::string& line : callsOf(className)) {
            // `rfind` with position 0 tests for a prefix. The space after the method name makes
            // the match exact: "wrAdMob.showAd ()V()" starts with "wrAdMob.showAd " but not with
            // "wrAdMob.show ".
            if (line.rfind(std::string(className) + "." + method + " ", 0) == 0) out.push_back(line);
        }
        return out;
    }
    // The results in statistics.dat of this test's writable directory.
    std::vector<int> storedFile() const {
        std::vector<int> out;
        // Decodes the file itself instead of asking the statistics object, so a result that was
        // added in memory but not saved would be noticed. Anything that doesn't decode to an array
        // gives an empty list.
        auto* results = engine::objectCast<engine::Array>(
            wrenlib::wrKeyedArchiver::unarchiveObjectWithData(nullptr, engine::String::create(lbtest::readFile(m_dir + "statistics.dat"))));
        if (results == nullptr) return out;
        for (engine::Object* value : *results) {
            auto* number = engine::objectCast<engine::Float>(value);
            // An element of another type becomes -1 instead of being skipped, so the size still
            // matches the file and the bad entry shows up as a wrong value.
            out.push_back(number != nullptr ? static_cast<int>(number->getValue()) : -1);
        }
        return out;
    }
    // The share callbacks enter by the native functions that the Java side calls, so they pass
    // through the Facebook service and reach the screen just if it is the delegate at that moment.
    void shareSucceeded() { servicejournal::FromJava("com/wrenlib/wrFacebook").call("native_onFacebookShareSucceeded"); }
    void shareFailed() {
        servicejournal::FromJava("com/wrenlib/wrFacebook").call("native_onFacebookShareFailed", "error_code_publishing_failed");
    }
    void interstitialClosed() { servicejournal::FromJava("com/wrenlib/wrChartboost").call("native_didCloseInterstitial", "Default"); }
    void kiip(const char* native) { servicejournal::FromJava("com/wrenlib/wrKiipKit").call(native); }
    // Both answers are needed before a share is pending: offline, or with the host refusing, the
    // press ends without one, as the cases in `SharingTheResult` show.
    void shareCanStart() {
        lbtest::host::answerBoolean("wrNetworkStatus", "getInternetConnected", true);
        lbtest::host::answerBoolean("wrFacebook", "share", true);
    }
};

// The result, the animal and weight for it, the turned unit picture and the two decorations; the
// badge and the sound only for a result above the old best; the result stored once at once.
TEST_F(KrGameResultSceneTest, ShowsAndRecordsTheResult) {
    struct Case {
        const char* name;
        int aboveBest;
        bool newBest;
    };
    const Case cases[] = {{"equal to the best", 0, false}, {"one above the best", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew in each round, because the round before may have moved it. With a best of 7,
        // the first case plays 7 and leaves 7; the second plays 8 and leaves 8 as the best.
        const int oldBest = best();
        const int result = oldBest + c.aboveBest;
        const std::size_t before = storedCount();
        // Cleared before the screen is made, because the new-best sound belongs to the making and
        // is checked before the screen is entered.
        m_effects.clear();
        KrGameResultScene* scene = make(result);
        ASSERT_NE(scene, nullptr);
        // Recorded as the screen is made.
        EXPECT_EQ(storedCount(), before + 1);
        const std::vector<int> file = storedFile();
        // Stops the test on a wrong size, since `back()` on an empty vector is undefined.
        ASSERT_EQ(file.size(), before + 1);
        EXPECT_EQ(file.back(), result);
        // Holds for both cases because neither result lies below the old best; the stored best is
        // either equal already or raised to it.
        EXPECT_EQ(best(), result);
        // The default of -1 makes a missing key fail instead of passing for a real result.
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("best_result", -1), result);
        EXPECT_EQ(effectsNamed("best_result"), c.newBest ? 1 : 0);

        run(scene);
        EXPECT_EQ(storedCount(), before + 1) << "entering stores nothing more";
        EXPECT_EQ(shown(scene->getResultLabel()), std::to_string(result));
        ASSERT_NE(scene->getBestResultSprite(), nullptr);
        EXPECT_EQ(scene->getBestResultSprite()->isVisible(), c.newBest);
        // Makes sure that the brain has an entry for this result, so the label is compared with a
        // real name and not with the null marker from `text`.
        ASSERT_NE(KrBrain::getInstanse()->getAnimal(result), nullptr);
        EXPECT_EQ(shown(scene->getAnimalLabel()), text(KrBrain::getInstanse()->getAnimal(result)));
        EXPECT_EQ(shown(scene->getWeightLabel()), text(KrBrain::getInstanse()->getWeight(result)));
        ASSERT_NE(scene->getResultUnitSprite(), nullptr);
        EXPECT_FLOAT_EQ(scene->getResultUnitSprite()->getRotation(), 40.0f);
        EXPECT_FLOAT_EQ(scene->getResultUnitSprite()->getScaleX(), 0.8f);
        EXPECT_FLOAT_EQ(scene->getResultUnitSprite()->getScaleY(), 0.8f);
        // The screen, then the left and the right decoration.
        ASSERT_EQ(scene->getChildrenCount(), 3u);
        EXPECT_EQ(static_cast<engine::Node*>(scene->getChildren()->objectAtIndex(1))->getContentSize().width, 11.0f);
        EXPECT_EQ(static_cast<engine::Node*>(scene->getChildren()->objectAtIndex(2))->getContentSize().width, 12.0f);
    }
}

// The animal and weight labels come from the brain scale of the package in the current language.
TEST_F(KrGameResultSceneTest, TheBrainScaleInTheCurrentLanguage) {
    // The language has to change before the screen is made, as the expected texts are those of the
    // language current at that point.
    ASSERT_TRUE(wrenlib::wrLocalizationManager::getInstance()->setCurrentLanguage("de"));
    const int result = best();
    KrGameResultScene* scene = show(result);
    ASSERT_NE(scene, nullptr);
    const std::string animal = animalFor(result);
    // The German names are written out here instead of being asked from the brain, so a brain that
    // ignored the language would fail. Whatever is neither ant nor bee counts as the cat.
    const std::string german = animal == "ant" ? "Ameise" : animal == "bee" ? "Biene" : "Katze";
    EXPECT_EQ(shown(scene->getAnimalLabel()), german);
    // Odd results carry a quarter in the expected scale: 7 gives "7.25 Gramm" and 8 gives "8
    // Gramm".
    const std::string weight = result % 2 == 1 ? std::to_string(result) + ".25" : std::to_string(result);
    EXPECT_EQ(shown(scene->getWeightLabel()), weight + " Gramm");
}

TEST_F(KrGameResultSceneTest, EnteringClearsTheBugClickedFlag) {
    // Starting from true shows that the flag is cleared; starting from false shows that entering
    // doesn't merely flip it.
    for (bool before : {true, false}) {
        KrGameResultScene* scene = make(best());
        ASSERT_NE(scene, nullptr);
        // Set between making and entering, so what the check below sees is the effect of entering
        // and not of the construction.
        KrGlobalData::getInstance()->setGameBugClicked(before);
        run(scene);
        EXPECT_FALSE(KrGlobalData::getInstance()->getGameBugClicked()) << "set before: " << before;
    }
}

// With no prompt due and no interstitial cached, the back button and the back key go to the menu
// at once; the result stays stored once.
TEST_F(KrGameResultSceneTest, WithNeitherPromptNorInterstitialBackGoesToTheMenu) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back button");
        // Taken before the screen is made, so the one extra entry expected at the end is the one
        // from making it. Leaving must not add another.
        const std::size_t before = storedCount();
        KrGameResultScene* scene = show(best());
        ASSERT_NE(scene, nullptr);
        // Drops what showing the screen caused, so the journal and the effects below hold just
        // what the way back does.
        lbtest::host::clearJournal();
        m_effects.clear();
        if (key) {
            // True tells the caller that the key was handled. The key shares the button's path,
            // including its sound, which is why both rounds expect the same single effect.
            EXPECT_TRUE(scene->onBackPressed());
        } else {
            tap(backButton(scene));
        }
        slide();
        EXPECT_TRUE(isMenu(director()->getRunningScene()));
        EXPECT_EQ(m_effects, (std::vector<std::string>{"button"}));
        EXPECT_TRUE(callsNamed("wrAlertViewHelper", "createAlertView").empty());
        EXPECT_TRUE(callsNamed("wrChartboost", "showInterstitial").empty());
        EXPECT_EQ(storedCount(), before + 1);
        EXPECT_EQ(storedFile().size(), before + 1);
    }
}

// The rate-us prompt, or else a cached interstitial, holds the screen: locked, the back key does
// nothing but is handled; when it closes the screen goes to the menu.
TEST_F(KrGameResultSceneTest, APromptOrAnInterstitialHoldsTheScreenUntilItCloses) {
    for (bool prompt : {true, false}) {
        SCOPED_TRACE(prompt ? "rate-us prompt" : "interstitial");
        if (prompt) {
            promptIsDue();
        } else {
            lbtest::host::answerBoolean("wrChartboost", "hasCachedInterstitial", true);
        }
        KrGameResultScene* scene = show(best());
        ASSERT_NE(scene, nullptr);
        lbtest::host::clearJournal();
        tap(backButton(scene));
        EXPECT_TRUE(scene->getLocked());
        // Kept now, because the prompt round needs this handle later to press a button of the
        // alert that is open at this point.
        const long long alert = lbtest::host::lastAlertHandle();
        if (prompt) {
            EXPECT_EQ(callsNamed("wrAlertViewHelper", "createAlertView").size(), 1u);
            EXPECT_NE(alert, 0);
            EXPECT_EQ(wrenlib::wrRateUs::getInstance()->getDelegate(), scene);
            EXPECT_TRUE(callsNamed("wrChartboost", "showInterstitial").empty());
        } else {
            EXPECT_EQ(callsNamed("wrChartboost", "showInterstitial").size(), 1u);
            EXPECT_EQ(KrChartboost::getInstance()->getDelegate(), scene);
        }

        // From here to the checks, the held screen gets the key and the button once more. Empty
        // journals and effects show that the lock stops a second prompt or interstitial and even
        // the click sound.
        lbtest::host::clearJournal();
        m_effects.clear();
        EXPECT_TRUE(scene->onBackPressed());
        tap(backButton(scene));
        // Gives a wrongly started transition the time to finish, so that it would show as another
        // running scene.
        slide();
        EXPECT_EQ(director()->getRunningScene(), scene);
        EXPECT_TRUE(m_effects.empty());
        EXPECT_TRUE(callsNamed("wrAlertViewHelper", "createAlertView").empty());
        EXPECT_TRUE(callsNamed("wrChartboost", "showInterstitial").empty());

        if (prompt) {
            // The close is what releases the screen: the answer comes back through the rate-us
            // delegate, and the screen then goes to the menu. The other branch does the same
            // through the Chartboost delegate.
            lbtest::host::pressAlertButton(alert, 1);
        } else {
            interstitialClosed();
        }
        slide();
        EXPECT_TRUE(isMenu(director()->getRunningScene()));
        EXPECT_EQ(wrenlib::wrRateUs::getInstance()->getDelegate(), nullptr);
        EXPECT_EQ(KrChartboost::getInstance()->getDelegate(), nullptr);
        // Both services are put back before the next round. The interstitial round counts on the
        // prompt no longer being due, as it expects the interstitial to be shown.
        lbtest::host::answerBoolean("wrChartboost", "hasCachedInterstitial", false);
        ASSERT_TRUE(kerrow::KrRateUs::getInstance()->init(rateUsConfig(1000).c_str()));
    }
}

TEST_F(KrGameResultSceneTest, SharingTheResult) {
    struct Case {
        const char* name;
        bool online;
        bool hostStarts;
        int outcome;  // 1 success, -1 failure, 0 none (not started)
        bool enabledAfter;
        bool warning;
    };
    // The button is disabled while a share runs. Success leaves it so, failure enables it again,
    // and a share that didn't start leaves it enabled throughout and shows the warning.
    const Case cases[] = {
        {"shared", true, true, 1, false, false},
        {"failed", true, true, -1, true, false},
        {"offline", false, true, 0, true, true},
        {"refused by the host", true, false, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lbtest::host::answerBoolean("wrNetworkStatus", "getInternetConnected", c.online);
        lbtest::host::answerBoolean("wrFacebook", "share", c.hostStarts);
        const int result = best();
        KrGameResultScene* scene = show(result);
        ASSERT_NE(scene, nullptr);
        wrenlib::wrButton* share = scene->getShareButton();
        ASSERT_NE(share, nullptr);
        // Also removes the game_result event logged on entering, so the event list at the end
        // holds just what the share caused.
        lbtest::host::clearJournal();
        m_effects.clear();
        tap(share);
        EXPECT_EQ(m_effects, (std::vector<std::string>{"button"}));
        // Checked before any callback arrives: a started share has disabled the button by now,
        // whichever way it ends later.
        EXPECT_EQ(share->getEnabled(), c.outcome == 0);
        // Offline and a refusing host show the same message, although in the second case the
        // network is up.
        EXPECT_EQ(callsNamed("KrFacebook", "displayMessage"),
                  c.warning ? std::vector<std::string>{"KrFacebook.displayMessage (Ljava/lang/String;)V(\"No network\")"}
                            : std::vector<std::string>{});
        // A refused share is still journaled, because the host is asked before it can refuse. That
        // is why this depends on being online and not on the share having started.
        if (c.online) {
            // The caption is made from this result, its weight and its animal.
            const std::vector<std::string> shares = callsNamed("wrFacebook", "share");
            ASSERT_EQ(shares.size(), 1u);
            const std::string caption = std::to_string(result) + " ladybugs: " + text(KrBrain::getInstanse()->getWeight(result)) +
                                        ", like a " + text(KrBrain::getInstanse()->getAnimal(result));
            // Searched for instead of compared whole, since the journal line also holds the method
            // name, its signature and any other arguments.
            EXPECT_NE(shares[0].find(caption), std::string::npos) << shares[0];
        }
        if (c.outcome > 0) shareSucceeded();
        if (c.outcome < 0) shareFailed();
        EXPECT_EQ(share->getEnabled(), c.enabledAfter);
        // The press is logged even when no share starts. Completion is logged on success, while a
        // failure adds no event of its own.
        std::vector<std::string> expected = {"fb_share_pressed"};
        if (c.outcome > 0) expected.push_back("fb_share_completed");
        EXPECT_EQ(eventNames(), expected);
        // A second press while it stays disabled starts nothing.
        if (!c.enabledAfter) {
            lbtest::host::clearJournal();
            tap(share);
            EXPECT_TRUE(callsNamed("wrFacebook", "share").empty());
        }
    }
}

TEST_F(KrGameResultSceneTest, AnalyticsEvents) {
    const int result = best();
    // Cleared before the screen is made, so the single event expected below covers both making and
    // entering it.
    lbtest::host::clearJournal();
    KrGameResultScene* scene = show(result);
    ASSERT_NE(scene, nullptr);
    const auto logged = events();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].first, "game_result");
    EXPECT_EQ(logged[0].second, (std::map<std::string, std::string>{{"result", std::to_string(result)}}));

    lbtest::host::clearJournal();
    // Five callbacks, two events: the notification and the modal are logged when they appear,
    // while the poptart, the dismissal and the saved moment reach the screen's side without an
    // event.
    kiip("native_onNotificationShow");
    kiip("native_onPoptartShow");
    kiip("native_onModalShow");
    kiip("native_onModalDismiss");
    kiip("native_onSaveMomentSucceeded");
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"kiip_present_notification", "kiip_present_modal"}));
    for (const auto& event : events()) EXPECT_TRUE(event.second.empty()) << event.first;
}

// The banner, Facebook and Kiip start when the slide in is over and stop as the slide out starts.
TEST_F(KrGameResultSceneTest, BannerAndKiipFollowTheSlides) {
    const int result = best();
    lbtest::host::clearJournal();
    KrGameResultScene* scene = slideIn(result);
    ASSERT_NE(scene, nullptr);
    // Stops partway through the slide. The screen is already visible then, but it must not have
    // started the banner or Kiip or become the Facebook delegate.
    step(10);
    EXPECT_TRUE(callsOf("wrAdMob").empty());
    EXPECT_TRUE(callsOf("wrKiipKit").empty());
    EXPECT_EQ(KrFacebook::getInstance()->getDelegate(), nullptr);
    slide();
    ASSERT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(callsOf("wrAdMob"), (std::vector<std::string>{"wrAdMob.showAd ()V()"}));
    // The moment carries the result as a float, so a result of 7 is journaled as 7.0f. The whole
    // list is compared, which also rules out a second moment.
    EXPECT_EQ(callsOf("wrKiipKit"), (std::vector<std::string>{"wrKiipKit.saveMoment (Ljava/lang/String;F)V(\"game_completed\", " +
                                                              std::to_string(result) + ".0f)"}));
    EXPECT_EQ(KrFacebook::getInstance()->getDelegate(), scene);
    EXPECT_EQ(wrenlib::wrKiipKit::getInstance()->getDelegate(), scene);

    lbtest::host::clearJournal();
    EXPECT_TRUE(scene->onBackPressed());
    // One step is enough because the services stop at the start of the slide out. Running the
    // whole slide here would also accept a stop at its end.
    step();
    EXPECT_EQ(callsOf("wrAdMob"), (std::vector<std::string>{"wrAdMob.hideAd ()V()"}));
    EXPECT_EQ(KrFacebook::getInstance()->getDelegate(), nullptr);
    EXPECT_EQ(wrenlib::wrKiipKit::getInstance()->getDelegate(), nullptr);
    slide();
    EXPECT_TRUE(isMenu(director()->getRunningScene()));
    // Still the one hide from the start of the slide: its end neither hides the banner again nor
    // shows it.
    EXPECT_EQ(callsOf("wrAdMob").size(), 1u);
    EXPECT_TRUE(callsOf("wrKiipKit").empty());
}

// A screen that leaves the stage while the prompt, an interstitial or a share is pending, or that
// goes away without ever being on stage, leaves no service pointing at it: the late callbacks
// reach nothing, while it is off stage and after it is gone.
TEST_F(KrGameResultSceneTest, AScreenThatGoesLeavesNoDelegateBehind) {
    struct Case {
        const char* name;
        bool prompt;   // else an interstitial
        bool onStage;  // else never entered, then destroyed
    };
    const Case cases[] = {
        {"prompt, leaves the stage", true, true},
        {"interstitial, leaves the stage", false, true},
        {"prompt, destroyed off stage", true, false},
        {"interstitial, destroyed off stage", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prompt) {
            promptIsDue();
        } else {
            lbtest::host::answerBoolean("wrChartboost", "hasCachedInterstitial", true);
        }
        shareCanStart();
        // The scene that has to stay the running one. It and the alert handle are declared ahead
        // of the lambda, which captures them by reference and sees the values set later.
        StandInScene* other = nullptr;
        long long alert = 0;
        // Each late callback once: the prompt's button, the interstitial's close, the share's end
        // and Kiip's presentations.
        auto lateCallbacksReachNothing = [&](bool first) {
            EXPECT_EQ(wrenlib::wrRateUs::getInstance()->getDelegate(), nullptr);
            EXPECT_EQ(KrChartboost::getInstance()->getDelegate(), nullptr);
            EXPECT_EQ(KrFacebook::getInstance()->getDelegate(), nullptr);
            EXPECT_EQ(wrenlib::wrKiipKit::getInstance()->getDelegate(), nullptr);
            lbtest::host::clearJournal();
            if (first && c.prompt) lbtest::host::pressAlertButton(alert, 0);
            if (!c.prompt) interstitialClosed();
            if (first) shareSucceeded();
            kiip("native_onNotificationShow");
            kiip("native_onModalShow");
            slide();
            // A late close that still reached the screen would take the director to the menu, and
            // a late share or Kiip callback would log an event.
            EXPECT_EQ(director()->getRunningScene(), other);
            EXPECT_TRUE(eventNames().empty());
        };
        {
            // Holds the screen after the director has let go of it, so the off-stage state can be
            // tested apart from the destroyed one. The end of this block releases it.
            engine::Retained<KrGameResultScene> scene;
            if (c.onStage) {
                scene = show(best());
            } else {
                // Gives the director a running scene, as the result screen in this branch is made
                // but not entered.
                other = run(StandInScene::create());
                scene = make(best());
                // As it would after the slide in.
                KrFacebook::getInstance()->setDelegate(scene.get());
                wrenlib::wrKiipKit::getInstance()->setDelegate(scene.get());
            }
            ASSERT_TRUE(scene);
            // The handlers are called directly instead of by taps, which lets the screen that
            // isn't on stage go through the same steps.
            scene->getShareButton()->onButtonClicked();
            ASSERT_TRUE(facebook()->isBusy());
            scene->onBackButtonClicked(nullptr);
            alert = lbtest::host::lastAlertHandle();
            // These asserts prove that the screen really is the delegate of each service
            // concerned. Without them, the null checks afterwards could pass for a screen that had
            // not registered at all.
            if (c.prompt) {
                ASSERT_NE(alert, 0);
                ASSERT_EQ(wrenlib::wrRateUs::getInstance()->getDelegate(), scene.get());
            } else {
                ASSERT_EQ(KrChartboost::getInstance()->getDelegate(), scene.get());
            }
            ASSERT_EQ(KrFacebook::getInstance()->getDelegate(), scene.get());
            ASSERT_EQ(wrenlib::wrKiipKit::getInstance()->getDelegate(), scene.get());
            if (c.onStage) {
                // Replacing the scene takes the screen off stage while its share and its prompt or
                // interstitial are still open.
                other = run(StandInScene::create());
                ASSERT_FALSE(scene->isRunning());
                lateCallbacksReachNothing(true);
            }
            // Only this holder keeps it now.
            engine::AutoreleasePool::current()->drain();
        }
        lateCallbacksReachNothing(!c.onStage);
        lbtest::host::answerBoolean("wrChartboost", "hasCachedInterstitial", false);
        ASSERT_TRUE(kerrow::KrRateUs::getInstance()->init(rateUsConfig(1000).c_str()));
    }
}

// Leaving clears only the delegates that still point at the screen.
TEST_F(KrGameResultSceneTest, LeavingKeepsOtherDelegates) {
    KrGameResultScene* scene = show(best());
    ASSERT_NE(scene, nullptr);
    OtherRateUsDelegate rateUs;
    OtherKiipDelegate kiipDelegate;
    OtherChartboostDelegate chartboost;
    OtherFacebookDelegate facebookDelegate;
    // Set after the screen is on stage, because entering makes it the Facebook and Kiip delegate;
    // done earlier, these would be overwritten.
    wrenlib::wrRateUs::getInstance()->setDelegate(&rateUs);
    wrenlib::wrKiipKit::getInstance()->setDelegate(&kiipDelegate);
    KrChartboost::getInstance()->setDelegate(&chartboost);
    KrFacebook::getInstance()->setDelegate(&facebookDelegate);
    // Takes the screen off stage. Clearing without comparing the delegate to itself first would
    // turn the pointers below into null.
    run(StandInScene::create());
    EXPECT_EQ(wrenlib::wrRateUs::getInstance()->getDelegate(), &rateUs);
    EXPECT_EQ(wrenlib::wrKiipKit::getInstance()->getDelegate(), &kiipDelegate);
    EXPECT_EQ(KrChartboost::getInstance()->getDelegate(), &chartboost);
    EXPECT_EQ(KrFacebook::getInstance()->getDelegate(), &facebookDelegate);
}

TEST_F(KrGameResultSceneTest, BindsItsEightNamesOfTheRightKindOnly) {
    KrGameResultScene* scene = make(best());
    ASSERT_NE(scene, nullptr);
    auto label = [] { return wrenlib::wrLabel::create(wrenlib::wrLabelDef::create()); };
    auto button = [] { return wrenlib::wrButton::create(wrenlib::wrButtonDef::create()); };
    wrenlib::wrSpriteDef* spriteDef = wrenlib::wrSpriteDef::create();
    spriteDef->setFilename(engine::String::create("images/arrow.png"));
    wrenlib::wrSprite* sprite = wrenlib::wrSprite::create(spriteDef);
    wrenlib::wrLabel* animal = label();
    wrenlib::wrButton* share = button();
    wrenlib::wrButton* back = button();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(animal, nullptr);
    ASSERT_NE(share, nullptr);
    // A bare node is the base kind, used to show that a label or sprite name wants the exact kind
    // of widget and not just any node.
    engine::Node* plain = engine::Node::create();
    // The flag tells whether the bind is accepted. The refused rows cover a wrong kind, a null
    // node, a null name and an unknown name with a fitting button; the accepted rows then give
    // each name its own kind.
    const BindCase cases[] = {
        {"label_animal", sprite, false},      {"label_weight", plain, false},   {"label_result", share, false},
        {"sprite_result_unit", animal, false}, {"sprite_best_result", plain, false}, {"button_share", animal, false},
        {"button_back", sprite, false},        {"label_animal", nullptr, false},  {"button_home", back, false},
        {nullptr, animal, false},
        {"label_animal", animal, true},        {"label_weight", label(), true},   {"label_result", label(), true},
        {"sprite_result_unit", sprite, true},  {"sprite_best_result", sprite, true}, {"button_share", share, true},
        {"button_back", back, true},
    };
    expectBinds(scene, cases);
    EXPECT_EQ(scene->getAnimalLabel(), animal);
    EXPECT_EQ(scene->getResultUnitSprite(), sprite);
    // One sprite serves both sprite names, so each getter has to return it.
    EXPECT_EQ(scene->getBestResultSprite(), sprite);
    EXPECT_EQ(scene->getShareButton(), share);
    EXPECT_EQ(share->getTarget(), scene);
    EXPECT_EQ(back->getTarget(), scene);
    // Both buttons call the same screen, so different selectors are what separates sharing from
    // going back.
    EXPECT_NE(share->getSelector(), back->getSelector());
    // Undoes the link made by the binding, so this button no longer points at the screen when the
    // test ends.
    back->setTarget(nullptr);
}

} // namespace
