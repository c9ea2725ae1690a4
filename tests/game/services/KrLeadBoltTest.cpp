/*
 * Drives the ad wrapper KrLeadBolt with a scripted Java host and a test director. After init has
 * set the sections, a poll or a direct cacheData requests the current section's ad, and native
 * events report it as cached, loaded or ended. showSectionAd needs a cached ad; it shows that ad
 * and moves the current index to another section. The rotation flag in KrGlobalData is shared
 * state: it is cleared while an ad shows and set again by the close.
 */
#include "app/Natives.h"
#include "game/play/KrGlobalData.h"
#include "game/services/KrLeadBolt.h"
#include "game/services/KrLeadBoltDelegate.h"
#include "kit/services/wrLeadBolt.h"
#include "tests/kit/services/ServiceJournal.h"
#include "tests/support/JvmTest.h"
#include "tests/support/TestDirector.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <set>

using kerrow::KrGlobalData;
using kerrow::KrLeadBolt;

namespace {

// Counts instead of setting a flag, so a second callback for the same ad is noticed too.
class ClosedDelegate : public kerrow::KrLeadBoltDelegate {
public:
    void onLeadBoltAdClosed() override { ++closed; }
    int closed = 0;
};

class KrLeadBoltTest : public lbtest::JvmTest {
protected:
    void SetUp() override {
        lbtest::JvmTest::SetUp();
        ASSERT_TRUE(kerrow::registerNatives(env));
        lbtest::host::answerInt("wrLeadBolt", "createOverlay", 4);
        // A fixed seed makes the random choice of sections the same in each run.
        srand48(3);
        leadBolt = KrLeadBolt::create();
    }
    static std::vector<std::string> calls() { return servicejournal::calls({"wrLeadBolt"}); }
    // Compares only the start of each line, so the signature and arguments after the name do not
    // matter. A longer method name with the same beginning would be counted as well.
    static int count(const std::vector<std::string>& lines, const std::string& call) {
        int n = 0;
        for (const std::string& line : lines) n += line.rfind("wrLeadBolt." + call, 0) == 0 ? 1 : 0;
        return n;
    }
    // The current section's ad, cached as the host reports it.
    void cacheCurrent() {
        // Requests the ad directly, without advancing the director. The event must name the
        // section that is current now, because showing an ad changes the index.
        leadBolt->cacheData(1.0f);
        java.call("native_onAdCached", leadBolt->getSectionId(leadBolt->getCurrentIndex()));
    }

    testsupport::TestDirector director;
    // Declared after the director, so the wrapper's reference is given up before the director is
    // destroyed.
    engine::Retained<KrLeadBolt> leadBolt;
    servicejournal::FromJava java{"com/wrenlib/wrLeadBolt"};
};

} // namespace

TEST_F(KrLeadBoltTest, RandomIndexEndsForAnyNumberOfSections) {
    struct Case {
        std::vector<const char*> sections;
        long exclude;
        std::set<long> expected;  // every answer over many draws
    };
    // No sections give -1. When the only section is excluded the answer is still 0, as there is
    // nothing else to choose. LONG_MAX matches no index and so excludes nothing. With five
    // sections and index 4 excluded, the draws are 0 to 3.
    const Case cases[] = {
        {{}, LONG_MAX, {-1}},
        {{}, 0, {-1}},
        {{"200000001"}, LONG_MAX, {0}},
        {{"200000001"}, 0, {0}},  // no other section
        {{"200000001", "200000002"}, 0, {1}},
        {{"200000001", "200000002", "200000003"}, 1, {0, 2}},
        {{"200000001", "200000002", "200000003"}, LONG_MAX, {0, 1, 2}},
        {{"200000001", "200000002", "200000003", "200000004", "200000005"}, 4, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<const char*> ids = c.sections;
        while (ids.size() < 5) ids.push_back(nullptr);
        // The list ends at the first null, so the padding turns one call with five places into
        // lists of zero to five sections.
        leadBolt->init(ids[0], ids[1], ids[2], ids[3], ids[4], nullptr);
        std::set<long> drawn;
        // The set keeps each index once. With at most four possible answers, 300 draws leave
        // practically no chance that a reachable one is missed.
        for (int i = 0; i < 300; ++i) drawn.insert(leadBolt->getRandomIndex(c.exclude));
        EXPECT_EQ(drawn, c.expected) << c.sections.size() << " sections, excluding " << c.exclude;
    }
}

TEST_F(KrLeadBoltTest, Sections) {
    leadBolt->init("200000011", "200000012", "200000013", nullptr);
    EXPECT_STREQ(leadBolt->getSectionId(1), "200000012");
    EXPECT_EQ(leadBolt->getSectionId(3), nullptr);
    // Indices on both sides of the valid range 0 to 2 give null instead of reading outside the
    // list.
    EXPECT_EQ(leadBolt->getSectionId(-1), nullptr);
    EXPECT_EQ(leadBolt->getSectionIndex("200000013"), 2);
    EXPECT_EQ(leadBolt->getSectionIndex("299999999"), -1);
    EXPECT_EQ(leadBolt->getSectionIndex(nullptr), -1);
    // The first section is drawn at random, so only its range can be checked.
    EXPECT_GE(leadBolt->getCurrentIndex(), 0);
    EXPECT_LT(leadBolt->getCurrentIndex(), 3);
    EXPECT_TRUE(leadBolt->getInterstitialEnabled());
    EXPECT_EQ(count(calls(), "init"), 1);
}

TEST_F(KrLeadBoltTest, PollCachesTheCurrentSectionOnce) {
    leadBolt->init("200000021", "200000022", nullptr);
    lbtest::host::clearJournal();
    director.advance(3.5f);  // three polls: one request
    const long current = leadBolt->getCurrentIndex();
    // The flag stays set while the request is unanswered, which keeps the later polls from asking
    // for the same ad again.
    EXPECT_TRUE(leadBolt->isCacheRequested(current));
    std::vector<std::string> lines = calls();
    EXPECT_EQ(count(lines, "cacheAd"), 1);
    EXPECT_EQ(count(lines, "createOverlay"), 1);
    // Cached: no more requests; the flag is cleared.
    java.call("native_onAdCached", leadBolt->getSectionId(current));
    EXPECT_FALSE(leadBolt->isCacheRequested(current));
    lbtest::host::clearJournal();
    director.advance(2.0f);
    EXPECT_EQ(count(calls(), "cacheAd"), 0);
}

TEST_F(KrLeadBoltTest, ShowMovesToAnotherSectionAndCloseReturnsToIdle) {
    ClosedDelegate delegate;
    leadBolt->setDelegate(&delegate);
    leadBolt->init("200000031", "200000032", "200000033", nullptr);
    EXPECT_FALSE(leadBolt->showSectionAd());  // nothing cached yet
    cacheCurrent();
    // Index and id are copied before the show, because showSectionAd moves the current index on
    // while the host's events still name the section that is on screen.
    const long shownIndex = leadBolt->getCurrentIndex();
    const std::string shown = leadBolt->getSectionId(shownIndex);
    // Set beforehand, so that both changes can be seen: the show clears the flag and the close
    // sets it again.
    KrGlobalData::getInstance()->setShouldRotate(true);
    lbtest::host::clearJournal();
    ASSERT_TRUE(leadBolt->showSectionAd());
    EXPECT_EQ(count(calls(), "showAd"), 1);
    EXPECT_NE(leadBolt->getCurrentIndex(), shownIndex);
    EXPECT_TRUE(leadBolt->isShowing());
    EXPECT_FALSE(KrGlobalData::getInstance()->getShouldRotate());
    EXPECT_FALSE(leadBolt->showSectionAd());  // one at a time

    // Closing needs both showing and loaded.
    java.call("native_onAdClosed", shown.c_str());
    EXPECT_EQ(delegate.closed, 0);
    java.call("native_onAdLoaded", shown.c_str());
    EXPECT_TRUE(leadBolt->isLoaded());
    java.call("native_onAdClosed", "299999999");  // not a section of the list
    EXPECT_EQ(delegate.closed, 0);
    java.call("native_onAdClosed", shown.c_str());
    EXPECT_EQ(delegate.closed, 1);
    EXPECT_FALSE(leadBolt->isShowing());
    EXPECT_FALSE(leadBolt->isLoaded());
    EXPECT_TRUE(KrGlobalData::getInstance()->getShouldRotate());
    // The first close cleared both states, so a repeated one does not reach the delegate again.
    java.call("native_onAdClosed", shown.c_str());
    EXPECT_EQ(delegate.closed, 1);
}

TEST_F(KrLeadBoltTest, EveryEndingEventCloses) {
    // Each of these events can be the last one the host sends for an ad, so each has to return the
    // wrapper to idle. If one did not, the show of the next pass would be refused.
    for (const char* ending : {"native_onAdClicked", "native_onAdClosed", "native_onAdCompleted",
                               "native_onAdAlreadyCompleted", "native_onAdFailed"}) {
        ClosedDelegate delegate;
        leadBolt->setDelegate(&delegate);
        leadBolt->init("200000041", "200000042", nullptr);
        cacheCurrent();
        const std::string shown = leadBolt->getSectionId(leadBolt->getCurrentIndex());
        ASSERT_TRUE(leadBolt->showSectionAd()) << ending;
        java.call("native_onAdLoaded", shown.c_str());
        java.call(ending, shown.c_str());
        EXPECT_EQ(delegate.closed, 1) << ending;
        // The delegate is a local of this pass while the wrapper lives on.
        leadBolt->setDelegate(nullptr);
    }
}

TEST_F(KrLeadBoltTest, LoadedButNotShowingCloseChangesNothing) {
    ClosedDelegate delegate;
    leadBolt->setDelegate(&delegate);
    leadBolt->init("200000051", "200000052", nullptr);
    cacheCurrent();
    const std::string current = leadBolt->getSectionId(leadBolt->getCurrentIndex());
    java.call("native_onAdLoaded", current.c_str());
    // This is the reverse of the ignored close in the show test: loaded is set but showing is not,
    // and again nothing is reported or cleared.
    java.call("native_onAdClosed", current.c_str());
    EXPECT_EQ(delegate.closed, 0);
    EXPECT_TRUE(leadBolt->isLoaded());
    EXPECT_FALSE(leadBolt->showSectionAd());
}

TEST_F(KrLeadBoltTest, FewSections) {
    // The first null ends the list at once. Requesting and showing must both cope with a current
    // index that names no section.
    leadBolt->init(nullptr, nullptr);  // no sections
    leadBolt->cacheData(1.0f);
    EXPECT_FALSE(leadBolt->showSectionAd());
    EXPECT_EQ(count(calls(), "cacheAd"), 0);
    // One section shows again and again.
    leadBolt->init("200000061", nullptr);
    cacheCurrent();
    ASSERT_TRUE(leadBolt->showSectionAd());
    // Moving on excludes the shown index 0, but the draw falls back to it when no other section
    // exists.
    EXPECT_EQ(leadBolt->getCurrentIndex(), 0);
}

TEST_F(KrLeadBoltTest, LateEventsAfterTheReceiversLeft) {
    leadBolt->init("200000071", "200000072", nullptr);
    cacheCurrent();
    const std::string shown = leadBolt->getSectionId(leadBolt->getCurrentIndex());
    auto delegate = std::make_unique<ClosedDelegate>();
    leadBolt->setDelegate(delegate.get());
    ASSERT_TRUE(leadBolt->showSectionAd());
    java.call("native_onAdLoaded", shown.c_str());
    delegate.reset();  // the screen went away without unsetting itself
    EXPECT_EQ(leadBolt->getDelegate(), nullptr);
    // The close still has to reset the wrapper's own state although nobody is left to be told.
    java.call("native_onAdClosed", shown.c_str());
    EXPECT_FALSE(leadBolt->isShowing());
    // The wrapper itself goes: the LeadBolt service forgets it.
    leadBolt.reset();
    // Dropping the test's reference need not destroy the wrapper, as the pool may hold another one
    // from create. Draining the pool releases that one, and only then can the service have
    // forgotten its delegate.
    engine::AutoreleasePool::current()->drain();
    EXPECT_EQ(wrenlib::wrLeadBolt::getInstance()->getDelegate(), nullptr);
    java.call("native_onAdCached", shown.c_str());
    director.advance(2.0f);  // no poll of a freed wrapper
}
