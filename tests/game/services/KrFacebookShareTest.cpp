/*
 * Runs shares from KrFacebook to the scripted Java host and back. shareResult sends a JSON object
 * through wrFacebook.share, the test then calls a native result function as Java would, and the
 * result reaches the delegate set on KrFacebook. The busy state belongs to the wrFacebook
 * singleton and outlasts a test, so each started share has to be ended by a result before another
 * can start.
 */
#include "app/Natives.h"
#include "game/services/KrBuildSettings.h"
#include "game/services/KrFacebook.h"
#include "game/services/KrFacebookDelegate.h"
#include "kit/services/wrFacebook.h"
#include "kit/services/wrFacebookImpl.h"
#include "tests/game/services/ServicesTestSupport.h"
#include "tests/kit/services/ServiceJournal.h"
#include "tests/support/JvmTest.h"

#include <memory>

using kerrow::KrFacebook;

namespace {

// Keeps the results in order, so comparing the whole log catches a missing call as well as a
// repeated one.
class ResultDelegate : public kerrow::KrFacebookDelegate {
public:
    void onShareResultSucceeded() override { log.push_back("succeeded"); }
    void onShareResultFailed() override { log.push_back("failed"); }
    std::vector<std::string> log;
};

class KrFacebookShareTest : public lbtest::JvmTest {
protected:
    void SetUp() override {
        lbtest::JvmTest::SetUp();
        ASSERT_TRUE(kerrow::registerNatives(env));
        servicestest::loadLocalization();
        // An earlier test may have left a share pending in the singleton. A success result ends
        // it; otherwise the first shareResult of this test would be refused.
        if (impl()->isBusy()) java.call("native_onFacebookShareSucceeded");
        lbtest::host::reset();
        lbtest::host::answerBoolean("wrNetworkStatus", "getInternetConnected", true);
        lbtest::host::answerBoolean("wrFacebook", "share", true);
    }
    void TearDown() override {
        // The singleton outlives the delegates, which are locals of the tests.
        KrFacebook::getInstance()->setDelegate(nullptr);
        lbtest::JvmTest::TearDown();
    }
    // The cast is unchecked and relies on the instance being a wrFacebookImpl.
    static wrenlib::wrFacebookImpl* impl() { return static_cast<wrenlib::wrFacebookImpl*>(wrenlib::wrFacebook::getInstance()); }
    servicejournal::FromJava java{"com/wrenlib/wrFacebook"};
};

} // namespace

TEST_F(KrFacebookShareTest, SharedObjectHoldsNameCaptionAndLink) {
    ASSERT_TRUE(KrFacebook::getInstance()->shareResult(12, "3 g", "bee"));
    const std::vector<std::string> lines = servicejournal::calls({"wrFacebook"});
    ASSERT_EQ(lines.size(), 1u);
    // The JSON text as Java received it, without the journal's quoting.
    const std::string& line = lines[0];
    // A journal line holds the class and method, the JNI signature and then the quoted arguments.
    // This signature takes one string and returns a boolean.
    const std::string prefix = "wrFacebook.share (Ljava/lang/String;)Z(\"";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    std::string json;
    // Undoes the quoting: a backslash is dropped and the character after it is taken as it is, so
    // \" becomes a plain quote. The bound i + 2 leaves out the closing quote and parenthesis at
    // the end of the line.
    for (std::size_t i = prefix.size(); i + 2 < line.size(); ++i) {
        if (line[i] == '\\') ++i;
        json += line[i];
    }
    // The text is parsed back instead of compared, so the order of the keys does not matter. The
    // count of 3 then proves that nothing besides name, caption and link was written.
    auto* data = engine::objectCast<engine::Dictionary>(
        wrenlib::wrKeyedArchiver::unarchiveObjectWithData(nullptr, engine::String::create(json)));
    ASSERT_NE(data, nullptr) << json;
    EXPECT_EQ(data->count(), 3u) << json;
    auto text = [data](const char* key) {
        auto* value = engine::objectCast<engine::String>(data->objectForKey(key));
        return value != nullptr ? value->getString() : std::string("<none>");
    };
    EXPECT_EQ(text("name"), "Ladybug Brain");
    EXPECT_EQ(text("caption"), "I found 12 ladybugs: my brain weighs 3 g, like a bee!");
    EXPECT_EQ(text("link"), kerrow::KrMarketLink);
    // Ends the share, so that the singleton is not left busy for the next test.
    java.call("native_onFacebookShareSucceeded");
}

TEST_F(KrFacebookShareTest, Outcomes) {
    struct Case {
        const char* name;
        bool online;
        bool started;
        const char* native;  // the host's answer, when the share started
        std::vector<std::string> delegateLog;
    };
    const Case cases[] = {
        {"success", true, true, "native_onFacebookShareSucceeded", {"succeeded"}},
        {"failure", true, true, "native_onFacebookShareFailed", {"failed"}},
        {"unreachable network", false, false, nullptr, {}},
    };
    for (const Case& c : cases) {
        ResultDelegate delegate;
        KrFacebook::getInstance()->setDelegate(&delegate);
        lbtest::host::answerBoolean("wrNetworkStatus", "getInternetConnected", c.online);
        lbtest::host::clearJournal();
        const bool started = KrFacebook::getInstance()->shareResult(5, "1 g", "ant");
        EXPECT_EQ(started, c.started) << c.name;
        if (started) {
            // While the first share waits for its result, a second one is refused.
            EXPECT_FALSE(KrFacebook::getInstance()->shareResult(5, "1 g", "ant")) << "pending: " << c.name;
            // The failure function takes an error code, the success function takes no argument.
            if (std::string(c.native) == "native_onFacebookShareFailed") {
                java.call(c.native, "error_code_publishing_failed");
            } else {
                java.call(c.native);
            }
        } else {
            // The game then shows the warning.
            KrFacebook::getInstance()->showNetworkWarning();
            EXPECT_EQ(servicejournal::calls({"KrFacebook"}),
                      (std::vector<std::string>{
                          "KrFacebook.displayMessage (Ljava/lang/String;)V(\"No connection to Facebook.\")"}))
                << c.name;
        }
        // A share that could not start is reported by the return value alone: the delegate hears
        // nothing and its log stays empty.
        EXPECT_EQ(delegate.log, c.delegateLog) << c.name;
        EXPECT_FALSE(impl()->isBusy()) << c.name;
        KrFacebook::getInstance()->setDelegate(nullptr);
    }
}

TEST_F(KrFacebookShareTest, LateResultAfterTheScreenLeft) {
    // The screen unsets itself as it leaves: the result still ends the pending share.
    ResultDelegate delegate;
    KrFacebook::getInstance()->setDelegate(&delegate);
    ASSERT_TRUE(KrFacebook::getInstance()->shareResult(5, "1 g", "ant"));
    KrFacebook::getInstance()->setDelegate(nullptr);
    java.call("native_onFacebookShareSucceeded");
    EXPECT_TRUE(delegate.log.empty());
    EXPECT_FALSE(impl()->isBusy());

    // A screen freed without unsetting itself is forgotten all the same.
    auto gone = std::make_unique<ResultDelegate>();
    KrFacebook::getInstance()->setDelegate(gone.get());
    ASSERT_TRUE(KrFacebook::getInstance()->shareResult(5, "1 g", "ant"));
    // Destroying the delegate has to clear the pointer held by KrFacebook. Otherwise the failure
    // sent below would call into freed memory.
    gone.reset();
    EXPECT_EQ(KrFacebook::getInstance()->getDelegate(), nullptr);
    java.call("native_onFacebookShareFailed", "error_code_cancelled");
    EXPECT_FALSE(impl()->isBusy());
}
