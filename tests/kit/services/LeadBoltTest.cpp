/*
 * Checks the LeadBolt wrapper, which keeps one current overlay and ties it to a section id and to
 * the handler id that Java returns. Calls name a section; the wrapper finds or creates its handler
 * and passes the handler id on to Java. Events come back with a section id and reach the delegate
 * only if that section is still the current one. Moving to another section removes the old overlay
 * and frees its handler, so several tests send events late or switch section in the middle of one.
 * The tests use different section ids, as the wrapper is shared between them.
 */
#include "app/Natives.h"
#include "kit/services/wrAdHandler.h"
#include "kit/services/wrLeadBolt.h"
#include "kit/services/wrLeadBoltDelegate.h"
#include "kit/services/wrLeadBoltHelper.h"
#include "kit/services/wrLeadBoltImpl.h"
#include "tests/kit/services/ServiceJournal.h"
#include "tests/support/JvmTest.h"

#include <memory>

using namespace wrenlib;

namespace {

// The id is added to the text without a null check, so these methods must be given a real section
// id. The event tests send null and empty ids to the natives and expect neither to get this far.
class RecordingDelegate : public wrLeadBoltDelegate {
public:
    void onAdLoaded(const char* id) override { log.push_back(std::string("loaded ") + id); }
    void onAdClicked(const char* id) override { log.push_back(std::string("clicked ") + id); }
    void onAdClosed(const char* id) override { log.push_back(std::string("closed ") + id); }
    void onAdCompleted(const char* id) override { log.push_back(std::string("completed ") + id); }
    void onAdFailed(const char* id) override { log.push_back(std::string("failed ") + id); }
    void onAdAlreadyCompleted(const char* id) override { log.push_back(std::string("already ") + id); }
    void onAdCached(const char* id) override { log.push_back(std::string("cached ") + id); }
    std::vector<std::string> log;
};

class LeadBoltTest : public lbtest::JvmTest {
protected:
    void SetUp() override {
        lbtest::JvmTest::SetUp();
        ASSERT_TRUE(kerrow::registerNatives(env));
        // The fixture's own delegate is set for each test. Tests that set another one hand this
        // one back at the end.
        leadBolt()->setDelegate(&delegate);
    }
    void TearDown() override {
        leadBolt()->setDelegate(nullptr);
        lbtest::JvmTest::TearDown();
    }
    static wrLeadBolt* leadBolt() { return wrLeadBolt::getInstance(); }
    static std::vector<std::string> calls() { return servicejournal::calls({"wrLeadBolt"}); }
    // Makes the current overlay that of the section, with the handler id Java gives it.
    static void use(const char* section, int handlerId) {
        // The answer has to be in place first: cacheAd creates the overlay for a new section
        // during the call and takes the handler id from it.
        lbtest::host::answerInt("wrLeadBolt", "createOverlay", handlerId);
        leadBolt()->cacheAd(section);
    }

    RecordingDelegate delegate;
    servicejournal::FromJava java{"com/wrenlib/wrLeadBolt"};
};

} // namespace

TEST_F(LeadBoltTest, OneOverlayPerSection) {
    use("100000001", 5);
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "wrLeadBolt.createOverlay (Ljava/lang/String;)I(KrLeadBoltSectionId)",
                           "wrLeadBolt.cacheAd (I)V(5)",
                       }));
    lbtest::host::clearJournal();
    // The handler from the first call is reused, so these four operations add no createOverlay
    // line. An empty or null section stands for the current one, and all four reach Java with id
    // 5.
    leadBolt()->showAd("100000001");
    leadBolt()->hideAd("");  // the current section
    leadBolt()->pauseAd("100000001");
    leadBolt()->resumeAd(nullptr);
    EXPECT_EQ(calls(), (std::vector<std::string>{"wrLeadBolt.showAd (I)V(5)", "wrLeadBolt.hideAd (I)V(5)",
                                                 "wrLeadBolt.pauseAd (I)V(5)", "wrLeadBolt.resumeAd (I)V(5)"}));

    // Asking about another section replaces the overlay: the old one is removed first.
    lbtest::host::clearJournal();
    // The next overlay created gets id 6, which tells it apart from the one with id 5 that is
    // removed.
    lbtest::host::answerInt("wrLeadBolt", "createOverlay", 6);
    EXPECT_FALSE(leadBolt()->hasCachedAd("100000002"));
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "wrLeadBolt.removeOverlay (I)Z(5)",
                           "wrLeadBolt.createOverlay (Ljava/lang/String;)I(KrLeadBoltSectionId)",
                       }));
    auto* impl = static_cast<wrLeadBoltImpl*>(leadBolt());
    ASSERT_NE(impl->getAdHandler("100000002"), nullptr);
    // Only the current section can be looked up: the replaced one gives null, and the empty id
    // gives the handler of the current section. The helper has to return the same object as the
    // implementation.
    EXPECT_EQ(impl->getAdHandler("100000001"), nullptr);
    EXPECT_EQ(impl->getAdHandler(""), impl->getAdHandler("100000002"));
    EXPECT_EQ(wrLeadBoltHelper::getInstance()->getAdHandler("100000002"), impl->getAdHandler("100000002"));
}

TEST_F(LeadBoltTest, CachedFromCachedUntilLoaded) {
    use("100000011", 8);
    EXPECT_FALSE(leadBolt()->hasCachedAd("100000011"));
    java.call("native_onAdCached", "100000011");
    // The state follows the events from Java: creating the overlay and asking for an ad leave it
    // false, the cached event makes it true, and the loaded event makes it false again.
    EXPECT_TRUE(leadBolt()->hasCachedAd("100000011"));
    java.call("native_onAdLoaded", "100000011");
    EXPECT_FALSE(leadBolt()->hasCachedAd("100000011"));
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"cached 100000011", "loaded 100000011"}));
}

TEST_F(LeadBoltTest, EventsReachTheDelegateOfTheCurrentSectionOnly) {
    struct Case {
        const char* native;
        const char* logged;
    };
    const Case cases[] = {
        {"native_onAdLoaded", "loaded"},       {"native_onAdClicked", "clicked"},
        {"native_onAdClosed", "closed"},       {"native_onAdCompleted", "completed"},
        {"native_onAdFailed", "failed"},       {"native_onAdAlreadyCompleted", "already"},
        {"native_onAdCached", "cached"},
    };
    // The section stays current for all cases, so of the four calls made for each event only the
    // first may be logged.
    use("100000021", 9);
    for (const Case& c : cases) {
        delegate.log.clear();
        java.call(c.native, "100000021");
        java.call(c.native, "100000022");  // not the current section
        java.call(c.native, "");           // names no section
        java.call(c.native, nullptr);
        EXPECT_EQ(delegate.log, (std::vector<std::string>{std::string(c.logged) + " 100000021"})) << c.native;
    }
}

TEST_F(LeadBoltTest, LateEventForAGoneHandlerIsDropped) {
    use("100000031", 11);
    use("100000032", 12);  // the first section's handler is freed
    java.call("native_onAdCached", "100000031");
    java.call("native_onAdClosed", "100000031");
    EXPECT_TRUE(delegate.log.empty());
    // The late cached event belonged to section 100000031, so it must not mark the handler that
    // took its place as cached.
    EXPECT_FALSE(static_cast<wrLeadBoltImpl*>(leadBolt())->getAdHandler("100000032")->isCached());
}

TEST_F(LeadBoltTest, EventWhoseDelegateReplacesTheHandler) {
    // The delegate moves to another section inside the callback; the handler stays alive
    // through the call.
    class Replacing : public wrLeadBoltDelegate {
    public:
        void onAdLoaded(const char*) override {
            lbtest::host::answerInt("wrLeadBolt", "createOverlay", 14);
            // This removes the overlay of section 100000041 while that section's loaded event is
            // still being delivered. The handler has to outlast the callback, or the code that
            // called it would return into a freed object.
            wrLeadBolt::getInstance()->cacheAd("100000042");
            ++calls;
        }
        int calls = 0;
    } replacing;
    use("100000041", 13);
    leadBolt()->setDelegate(&replacing);
    java.call("native_onAdLoaded", "100000041");
    // One event gives one callback; the switch of section inside it must not deliver the event
    // again.
    EXPECT_EQ(replacing.calls, 1);
    EXPECT_NE(static_cast<wrLeadBoltImpl*>(leadBolt())->getAdHandler("100000042"), nullptr);
    // The local delegate is about to be destroyed, so the fixture's takes its place.
    leadBolt()->setDelegate(&delegate);
}

TEST_F(LeadBoltTest, NoHandlerWhenJavaMakesNoOverlay) {
    // A handler id of -1 means that no overlay was made. No handler is kept, so the section counts
    // as not cached, and showAd has no id to pass and must not reach Java.
    use("100000051", -1);
    EXPECT_FALSE(leadBolt()->hasCachedAd("100000051"));
    leadBolt()->showAd("100000051");
    for (const std::string& line : calls()) EXPECT_EQ(line.find("showAd"), std::string::npos) << line;
    // The empty id asks for the current section's handler, and there is none after the failed
    // creation.
    EXPECT_EQ(static_cast<wrLeadBoltImpl*>(leadBolt())->getAdHandler(""), nullptr);
}

TEST_F(LeadBoltTest, HandlerArguments) {
    struct Case {
        const char* section;
        int handlerId;
        bool helper;
        bool made;
    };
    // A handler needs a section that is neither null nor empty, an id that is not -1, and a
    // helper. Id 0 is valid, so a check for a positive id would wrongly reject the first case.
    const Case cases[] = {
        {"100000061", 0, true, true}, {"100000061", 7, true, true}, {nullptr, 1, true, false},
        {"", 1, true, false},         {"100000061", -1, true, false}, {"100000061", 1, false, false},
    };
    for (const Case& c : cases) {
        lbtest::host::clearJournal();
        wrAdHandler* handler =
            wrAdHandler::create(c.section, c.handlerId, c.helper ? wrLeadBoltHelper::getInstance() : nullptr);
        EXPECT_EQ(handler != nullptr, c.made) << c.handlerId;
        if (handler == nullptr) continue;
        EXPECT_TRUE(handler->isValid(c.handlerId));
        EXPECT_FALSE(handler->isValid(c.handlerId + 1));
        // An id that does not match the handler is refused, as is a null handler. With handler id
        // 7, for example, removal with 8 returns false and leaves Java alone.
        EXPECT_FALSE(wrLeadBoltHelper::getInstance()->removeAdSection(handler, c.handlerId + 1));
        EXPECT_FALSE(wrLeadBoltHelper::getInstance()->removeAdSection(nullptr, c.handlerId));
        // Creating a handler and the two refused removals make no Java call of their own.
        EXPECT_TRUE(calls().empty());
    }
}

TEST_F(LeadBoltTest, HelperCalls) {
    // removeOverlay hands back Java's answer, so it is set to true to tell it from the false given
    // when no answer is set.
    lbtest::host::answerBoolean("wrLeadBolt", "removeOverlay", true);
    wrLeadBoltHelper* helper = wrLeadBoltHelper::getInstance();
    helper->init();
    // Neither this switch nor the next one makes a Java call, which is why the list below goes
    // straight from init to removeOverlay.
    helper->enableLandscapeMode(true);
    helper->enableLocationControl(true);
    EXPECT_TRUE(helper->removeOverlay(3));
    helper->clean();
    EXPECT_EQ(calls(), (std::vector<std::string>{"wrLeadBolt.init ()V()", "wrLeadBolt.removeOverlay (I)Z(3)",
                                                 "wrLeadBolt.clean ()V()"}));
}

TEST_F(LeadBoltTest, DelegateThatGoesAwayIsUnset) {
    auto gone = std::make_unique<RecordingDelegate>();
    leadBolt()->setDelegate(gone.get());
    // The wrapper must drop its pointer when the delegate is destroyed, without being told by the
    // caller.
    gone.reset();
    EXPECT_EQ(leadBolt()->getDelegate(), nullptr);
    // Creating an overlay and caching an ad do not need a delegate; only the event that follows
    // finds nobody to tell.
    use("100000071", 15);
    java.call("native_onAdCached", "100000071");  // no delegate: nothing to reach
    leadBolt()->setDelegate(&delegate);
}
