/*
 * Checks the Chartboost wrapper in both directions. Outgoing operations and queries are compared
 * with the journal of Java calls, with answers or failures set on the host beforehand. Incoming
 * callbacks are sent through the fixture's java member to the registered native methods and
 * observed on a RecordingDelegate or through the boolean they return. The wrapper is one shared
 * instance, so the delegate is state that passes between tests unless it is cleared.
 */
#include "app/Natives.h"
#include "kit/services/wrChartboost.h"
#include "kit/services/wrChartboostDelegate.h"
#include "tests/kit/services/ServiceJournal.h"
#include "tests/support/JvmTest.h"

#include <functional>
#include <memory>

using namespace wrenlib;

namespace {

// Keeps every default answer and records what it is told.
class RecordingDelegate : public wrChartboostDelegate {
public:
    void didCacheInterstitial(const char* l) override { record("cached", l); }
    void didFailToLoadInterstitial(const char* l) override { record("failed", l); }
    void didDismissInterstitial(const char* l) override { record("dismissed", l); }
    void didCloseInterstitial(const char* l) override { record("closed", l); }
    void didClickInterstitial(const char* l) override { record("clicked", l); }
    void didCacheMoreApps() override { log.push_back("more cached"); }
    void didFailToLoadMoreApps() override { log.push_back("more failed"); }
    void didDismissMoreApps() override { log.push_back("more dismissed"); }
    void didCloseMoreApps() override { log.push_back("more closed"); }
    void didClickMoreApps() override { log.push_back("more clicked"); }
    // A null location is written as the word null, since appending a null pointer to a std::string
    // is undefined. An empty location leaves only the trailing space, as in "clicked ", so the log
    // tells the two apart.
    void record(const char* what, const char* location) {
        log.push_back(std::string(what) + " " + (location != nullptr ? location : "null"));
    }
    std::vector<std::string> log;
};

class ChartboostTest : public lbtest::JvmTest {
protected:
    void SetUp() override {
        lbtest::JvmTest::SetUp();
        // The callbacks can be called from the Java side only once the native methods are
        // registered. A failed ASSERT in SetUp makes googletest skip the test body.
        ASSERT_TRUE(kerrow::registerNatives(env));
    }
    void TearDown() override {
        // The instance outlives the test, so a delegate left on it would answer callbacks in the
        // next one.
        wrChartboost::getInstance()->setDelegate(nullptr);
        lbtest::JvmTest::TearDown();
    }
    // Narrows the journal to wrChartboost, so calls made through other classes do not upset the
    // exact comparisons.
    static std::vector<std::string> calls() { return servicejournal::calls({"wrChartboost"}); }
    servicejournal::FromJava java{"com/wrenlib/wrChartboost"};
};

} // namespace

TEST_F(ChartboostTest, OperationsAsJavaCalls) {
    struct Case {
        std::function<void(wrChartboost*)> call;
        const char* expected;
    };
    // Among the cases, a null location has to reach Java as null and not as an empty string, while
    // the app id and signature appear by setting name instead of by value.
    const Case cases[] = {
        {[](wrChartboost* c) { c->init("0123456789abcdef01234567", "0123456789abcdef0123456789abcdef01234567"); },
         "wrChartboost.init (Ljava/lang/String;Ljava/lang/String;)V(KrChartboostAppId, KrChartboostAppSignature)"},
        {[](wrChartboost* c) { c->startSession(); }, "wrChartboost.startSession ()V()"},
        {[](wrChartboost* c) { c->setTimeout(15); }, "wrChartboost.setTimeout (I)V(15)"},
        {[](wrChartboost* c) { c->cacheInterstitial(nullptr); }, "wrChartboost.cacheInterstitial (Ljava/lang/String;)V(null)"},
        {[](wrChartboost* c) { c->showInterstitial("menu"); },
         "wrChartboost.showInterstitial (Ljava/lang/String;)V(\"menu\")"},
        {[](wrChartboost* c) { c->cacheMoreApps(); }, "wrChartboost.cacheMoreApps ()V()"},
        {[](wrChartboost* c) { c->showMoreApps(); }, "wrChartboost.showMoreApps ()V()"},
    };
    for (const Case& c : cases) {
        lbtest::host::clearJournal();
        c.call(wrChartboost::getInstance());
        // Comparing with a one-element list also proves that the operation made no second call.
        EXPECT_EQ(calls(), (std::vector<std::string>{c.expected}));
    }
    EXPECT_EQ(wrChartboost::getInstance(), wrChartboost::getInstance());
}

TEST_F(ChartboostTest, Queries) {
    wrChartboost* chartboost = wrChartboost::getInstance();
    // With no answer set on the host, a string query gives null, a boolean one false and a number
    // 0.
    EXPECT_EQ(chartboost->getAppId(), nullptr);
    EXPECT_FALSE(chartboost->hasCachedInterstitial(nullptr));
    EXPECT_EQ(chartboost->getTimeout(), 0);
    lbtest::host::answerString("wrChartboost", "getAppSignature", "sig");
    lbtest::host::answerInt("wrChartboost", "getTimeout", 30);
    lbtest::host::answerBoolean("wrChartboost", "hasCachedInterstitial", true);
    const char* signature = chartboost->getAppSignature();
    ASSERT_NE(signature, nullptr);
    EXPECT_STREQ(signature, "sig");
    EXPECT_EQ(chartboost->getTimeout(), 30);
    EXPECT_TRUE(chartboost->hasCachedInterstitial(nullptr));
    // The answer set above was true, so the false below comes from the thrown exception: a failing
    // query reads as nothing cached.
    lbtest::host::fail("wrChartboost", "hasCachedInterstitial");
    EXPECT_FALSE(chartboost->hasCachedInterstitial(nullptr));
    const std::vector<std::string> lines = calls();
    // Seven queries were made: one for the app id, one for the signature, two for the timeout and
    // three for the cached interstitial. The one that threw is counted too, and each query asks
    // Java again instead of reusing an earlier answer.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "wrChartboost.getAppId ()Ljava/lang/String;()");
    EXPECT_EQ(lines[1], "wrChartboost.hasCachedInterstitial (Ljava/lang/String;)Z(null)");
    EXPECT_EQ(lines[2], "wrChartboost.getTimeout ()I()");
}

TEST_F(ChartboostTest, BooleanCallbacks) {
    struct Case {
        const char* native;
        bool withLocation;
        // Expected answer while no delegate is set; it is false in every case below.
        bool noDelegate;
        // Expected answer from RecordingDelegate, which overrides none of these questions and so
        // gives the defaults of wrChartboostDelegate. Only the loading view for more apps defaults
        // to false.
        bool defaultDelegate;
    };
    const Case cases[] = {
        {"native_shouldRequestInterstitial", true, false, true},
        {"native_shouldDisplayInterstitial", true, false, true},
        {"native_shouldDisplayLoadingViewForMoreApps", false, false, false},
        {"native_shouldDisplayMoreApps", false, false, true},
        {"native_shouldRequestInterstitialsInFirstSession", false, false, true},
    };
    RecordingDelegate delegate;
    for (const Case& c : cases) {
        wrChartboost::getInstance()->setDelegate(nullptr);
        // The interstitial questions take a location string and the others take no argument, so
        // the flag picks the matching form of ask.
        EXPECT_EQ(c.withLocation ? java.ask(c.native, "x") : java.ask(c.native), c.noDelegate) << c.native;
        wrChartboost::getInstance()->setDelegate(&delegate);
        EXPECT_EQ(c.withLocation ? java.ask(c.native, "x") : java.ask(c.native), c.defaultDelegate) << c.native;
    }
}

TEST_F(ChartboostTest, EventsReachTheDelegate) {
    struct Case {
        const char* native;
        const char* location;  // sent only for the interstitial events
        // Kept apart from location because null is itself a valid location:
        // didFailToLoadInterstitial sends null and expects "failed null", whereas didCacheMoreApps
        // sends no argument at all.
        bool withLocation;
        const char* logged;
    };
    const Case cases[] = {
        {"native_didCacheInterstitial", "menu", true, "cached menu"},
        {"native_didFailToLoadInterstitial", nullptr, true, "failed null"},
        {"native_didDismissInterstitial", "x", true, "dismissed x"},
        {"native_didCloseInterstitial", nullptr, true, "closed null"},
        {"native_didClickInterstitial", "", true, "clicked "},
        {"native_didCacheMoreApps", nullptr, false, "more cached"},
        {"native_didFailToLoadMoreApps", nullptr, false, "more failed"},
        {"native_didDismissMoreApps", nullptr, false, "more dismissed"},
        {"native_didCloseMoreApps", nullptr, false, "more closed"},
        {"native_didClickMoreApps", nullptr, false, "more clicked"},
    };
    RecordingDelegate delegate;
    for (const Case& c : cases) {
        wrChartboost::getInstance()->setDelegate(nullptr);
        c.withLocation ? java.call(c.native, c.location) : java.call(c.native);  // no delegate: nothing
        wrChartboost::getInstance()->setDelegate(&delegate);
        // The delegate is shared by all cases, so the line logged by the previous one has to go
        // before the exact comparison below.
        delegate.log.clear();
        c.withLocation ? java.call(c.native, c.location) : java.call(c.native);
        EXPECT_EQ(delegate.log, (std::vector<std::string>{c.logged})) << c.native;
    }
}

TEST_F(ChartboostTest, LateCallbackAfterTheDelegateWentAway) {
    auto delegate = std::make_unique<RecordingDelegate>();
    wrChartboost::getInstance()->setDelegate(delegate.get());
    // Destroying the delegate must also take it off the shared instance, with no
    // setDelegate(nullptr) by its owner. Otherwise the callbacks below would go through a dangling
    // pointer.
    delegate.reset();
    EXPECT_EQ(wrChartboost::getInstance()->getDelegate(), nullptr);
    java.call("native_didCloseInterstitial", "menu");
    // False is the answer for no delegate; a live RecordingDelegate would have said true here.
    EXPECT_FALSE(java.ask("native_shouldDisplayMoreApps"));
}
