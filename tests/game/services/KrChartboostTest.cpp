/*
 * Drives the Chartboost wrapper from both ends and checks the Java calls it makes against a
 * journal. The test director moves time on, which makes the wrapper poll, and Java's callbacks are
 * imitated by calling the native methods by name. The effects show in the journal, in the rotation
 * flag shared through KrGlobalData and in a delegate that counts closes. Calls pile up in the
 * journal, so a test clears it before a step whose calls it counts afresh.
 */
#include "app/Natives.h"
#include "game/play/KrGlobalData.h"
#include "game/services/KrChartboost.h"
#include "game/services/KrChartboostDelegate.h"
#include "kit/services/wrChartboost.h"
#include "tests/kit/services/ServiceJournal.h"
#include "tests/support/JvmTest.h"
#include "tests/support/TestDirector.h"

#include <memory>

using kerrow::KrChartboost;
using kerrow::KrGlobalData;

namespace {

class ClosedDelegate : public kerrow::KrChartboostDelegate {
public:
    void onInterstitialClosed() override { ++closed; }
    int closed = 0;
};

class KrChartboostTest : public lbtest::JvmTest {
protected:
    void SetUp() override {
        lbtest::JvmTest::SetUp();
        ASSERT_TRUE(kerrow::registerNatives(env));
        chartboost = KrChartboost::create();
    }
    // A journal line starts with the class, the method and a space. rfind at position 0 is a
    // prefix test, and the trailing space keeps a longer method name with the same beginning from
    // being counted.
    static int count(const char* method) {
        int n = 0;
        for (const std::string& line : servicejournal::calls({"wrChartboost"}))
            n += line.rfind(std::string("wrChartboost.") + method + " ", 0) == 0 ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order, so the fixture drops its reference to the wrapper
    // while the director still exists.
    testsupport::TestDirector director;
    engine::Retained<KrChartboost> chartboost;
    servicejournal::FromJava java{"com/wrenlib/wrChartboost"};
};

} // namespace

TEST_F(KrChartboostTest, PollRequestsOnceWhileOutstanding) {
    EXPECT_EQ(wrenlib::wrChartboost::getInstance()->getDelegate(), chartboost.get());
    director.advance(3.5f);  // three polls
    // The first request is still unanswered at the later polls, so they add none.
    EXPECT_EQ(count("cacheInterstitial"), 1);
    EXPECT_EQ(count("cacheMoreApps"), 1);
    EXPECT_TRUE(chartboost->isInterstitialRequested());
    // A failed load lets the next poll ask again; the more-apps page once cached stays cached.
    java.call("native_didFailToLoadInterstitial", nullptr);
    java.call("native_didCacheMoreApps");
    EXPECT_TRUE(chartboost->isMoreAppsCached());
    lbtest::host::clearJournal();
    director.advance(2.0f);
    // The failure allows one new request, which is then outstanding itself, so further polls leave
    // the count at 1.
    EXPECT_EQ(count("cacheInterstitial"), 1);
    EXPECT_EQ(count("cacheMoreApps"), 0);
    // Cached: the poll asks Java and requests nothing.
    java.call("native_didCacheInterstitial", nullptr);
    lbtest::host::answerBoolean("wrChartboost", "hasCachedInterstitial", true);
    lbtest::host::clearJournal();
    director.advance(2.0f);
    EXPECT_EQ(count("cacheInterstitial"), 0);
    EXPECT_GE(count("hasCachedInterstitial"), 1);
    EXPECT_EQ(servicejournal::calls({"wrChartboost"}).front(),
              "wrChartboost.hasCachedInterstitial (Ljava/lang/String;)Z(null)");
}

TEST_F(KrChartboostTest, ShowOnlyWhatIsCached) {
    KrGlobalData::getInstance()->setShouldRotate(true);
    EXPECT_FALSE(chartboost->showInterstitial());
    EXPECT_EQ(count("showInterstitial"), 0);
    EXPECT_TRUE(KrGlobalData::getInstance()->getShouldRotate());
    lbtest::host::answerBoolean("wrChartboost", "hasCachedInterstitial", true);
    EXPECT_TRUE(chartboost->showInterstitial());
    EXPECT_EQ(count("showInterstitial"), 1);
    EXPECT_FALSE(KrGlobalData::getInstance()->getShouldRotate());
    // Raised again so that the last check proves showMoreGames lowers the flag itself.
    KrGlobalData::getInstance()->setShouldRotate(true);
    EXPECT_TRUE(chartboost->showMoreGames());
    EXPECT_EQ(count("showMoreApps"), 1);
    EXPECT_FALSE(KrGlobalData::getInstance()->getShouldRotate());
}

TEST_F(KrChartboostTest, EachEndingGivesOneClose) {
    struct Case {
        const char* native;
        bool interstitial;
    };
    // Interstitial callbacks take an argument, null here, while the more-apps ones take none; the
    // flag picks the form of the call and the expected number of new requests.
    const Case cases[] = {
        {"native_didDismissInterstitial", true}, {"native_didCloseInterstitial", true},
        {"native_didClickInterstitial", true},   {"native_didDismissMoreApps", false},
        {"native_didCloseMoreApps", false},      {"native_didClickMoreApps", false},
    };
    for (const Case& c : cases) {
        ClosedDelegate delegate;
        chartboost->setDelegate(&delegate);
        KrGlobalData::getInstance()->setShouldRotate(false);
        lbtest::host::clearJournal();
        c.interstitial ? java.call(c.native, nullptr) : java.call(c.native);
        EXPECT_EQ(delegate.closed, 1) << c.native;
        EXPECT_TRUE(KrGlobalData::getInstance()->getShouldRotate()) << c.native;
        // After an interstitial the next one is requested at once.
        EXPECT_EQ(count("cacheInterstitial"), c.interstitial ? 1 : 0) << c.native;
        // Answers the request just made, so that the next row does not start with one outstanding.
        java.call("native_didCacheInterstitial", nullptr);
        chartboost->setDelegate(nullptr);
    }
}

TEST_F(KrChartboostTest, Answers) {
    EXPECT_TRUE(java.ask("native_shouldRequestInterstitialsInFirstSession"));
    EXPECT_TRUE(java.ask("native_shouldDisplayLoadingViewForMoreApps"));
    EXPECT_TRUE(java.ask("native_shouldRequestInterstitial", nullptr));
    EXPECT_TRUE(java.ask("native_shouldDisplayInterstitial", nullptr));
    EXPECT_TRUE(java.ask("native_shouldDisplayMoreApps"));
}

TEST_F(KrChartboostTest, SessionAndKeys) {
    chartboost->init("0123456789abcdef01234567", "0123456789abcdef0123456789abcdef01234567");
    chartboost->startSession();
    EXPECT_EQ(servicejournal::calls({"wrChartboost"}),
              (std::vector<std::string>{
                  "wrChartboost.init (Ljava/lang/String;Ljava/lang/String;)V(KrChartboostAppId, KrChartboostAppSignature)",
                  "wrChartboost.startSession ()V()"}));
    EXPECT_EQ(KrChartboost::getInstance(), KrChartboost::getInstance());
}

TEST_F(KrChartboostTest, LateCloseAfterTheReceiversLeft) {
    auto delegate = std::make_unique<ClosedDelegate>();
    chartboost->setDelegate(delegate.get());
    delegate.reset();  // the screen went away without unsetting itself
    // The delegate's destruction has already cleared the wrapper's pointer, so the close below
    // finds no dead receiver to call.
    EXPECT_EQ(chartboost->getDelegate(), nullptr);
    java.call("native_didCloseInterstitial", nullptr);
    // The wrapper goes: Chartboost forgets it and its poll stops.
    chartboost.reset();
    // The pool may still hold a reference from create(), and the wrapper is destroyed only when
    // that one goes too.
    engine::AutoreleasePool::current()->drain();
    EXPECT_EQ(wrenlib::wrChartboost::getInstance()->getDelegate(), nullptr);
    java.call("native_didCloseInterstitial", nullptr);
    // With no wrapper left to answer, the reply is false, where the Answers test gets true.
    EXPECT_FALSE(java.ask("native_shouldDisplayMoreApps"));
    lbtest::host::clearJournal();
    director.advance(2.0f);
    EXPECT_EQ(count("cacheInterstitial"), 0);
}
