/*
 * Checks sharing through the Facebook wrapper, from the C++ item to the JSON text given to Java
 * and back to the delegate. An accepted share makes the wrapper busy until Java reports success or
 * failure, and a further share is refused in between. The outcome goes to the delegate passed with
 * that share, with an error text first turned into a wrFacebookErrorCode. The busy state lives in
 * a shared instance, so the fixture ends a leftover share before each test.
 */
#include "app/Natives.h"
#include "kit/services/wrFacebook.h"
#include "kit/services/wrFacebookDelegate.h"
#include "kit/services/wrFacebookHelper.h"
#include "kit/services/wrFacebookImpl.h"
#include "kit/services/wrFacebookShareItem.h"
#include "tests/kit/services/ServiceJournal.h"
#include "tests/support/JvmTest.h"

#include <memory>

using namespace wrenlib;

namespace {

class RecordingDelegate : public wrFacebookDelegate {
public:
    void onFacebookShareSucceeded() override { log.push_back("succeeded"); }
    // The code is logged as its number, so the expected texts below also fix the enum values: 0
    // for none, 1 for unknown, 3 for publishing failed and 4 for cancelled.
    void onFacebookShareFailed(wrFacebookErrorCode code) override { log.push_back("failed " + std::to_string(code)); }
    std::vector<std::string> log;
};

class FacebookTest : public lbtest::JvmTest {
protected:
    void SetUp() override {
        lbtest::JvmTest::SetUp();
        ASSERT_TRUE(kerrow::registerNatives(env));
        // By default the device is online and Java accepts the share, which are the two conditions
        // a share needs to start. Refusals sets its own answers in their place.
        lbtest::host::answerBoolean("wrNetworkStatus", "getInternetConnected", true);
        lbtest::host::answerBoolean("wrFacebook", "share", true);
        // No share is left pending by an earlier test.
        if (impl()->isBusy()) java.call("native_onFacebookShareSucceeded");
        // Comes last so that nothing done during setup is counted among the calls of the test.
        lbtest::host::clearJournal();
    }
    // isBusy and getPendingDelegate are reached through the implementation class. The cast is
    // unchecked and relies on getInstance returning a wrFacebookImpl.
    static wrFacebookImpl* impl() { return static_cast<wrFacebookImpl*>(wrFacebook::getInstance()); }
    // Sets three of the five fields and leaves description and picture unset, which the field
    // counts depend on. The quotes in the caption are there to exercise JSON escaping.
    static wrFacebookShareItem* item() {
        wrFacebookShareItem* item = wrFacebookShareItem::create();
        item->setAppName(engine::String::create("Ladybug Brain"));
        item->setCaption(engine::String::create("12 \"bugs\""));
        item->setLink(engine::String::create("market://details?id=x"));
        return item;
    }
    servicejournal::FromJava java{"com/wrenlib/wrFacebook"};
};

} // namespace

TEST_F(FacebookTest, ErrorTexts) {
    struct Case {
        const char* text;
        wrFacebookErrorCode code;
    };
    // Null and empty text both mean no error, while text that matches no known code means unknown.
    // The match is case-sensitive, so the upper-case form of the cancelled code gives unknown.
    const Case cases[] = {
        {nullptr, wrFacebookErrorCodeNone},
        {"", wrFacebookErrorCodeNone},
        {"error_code_none", wrFacebookErrorCodeNone},
        {"error_code_unknown", wrFacebookErrorCodeUnknown},
        {"error_code_login_failed", wrFacebookErrorCodeLoginFailed},
        {"error_code_publishing_failed", wrFacebookErrorCodePublishingFailed},
        {"error_code_cancelled", wrFacebookErrorCodeCancelled},
        {"ERROR_CODE_CANCELLED", wrFacebookErrorCodeUnknown},
        {"anything", wrFacebookErrorCodeUnknown},
    };
    for (const Case& c : cases) EXPECT_EQ(wrFacebookHelper::getErrorWithString(c.text), c.code) << c.text;
}

TEST_F(FacebookTest, ShareDataHoldsThePresentFields) {
    EXPECT_EQ(wrFacebookHelper::getShareData(nullptr), nullptr);
    engine::Dictionary* data = wrFacebookHelper::getShareData(item());
    ASSERT_NE(data, nullptr);
    // Unset fields are left out instead of being stored empty: three set fields give three
    // entries, and adding description and picture below gives five.
    EXPECT_EQ(data->count(), 3u);
    for (const char* key : {"name", "caption", "link"}) EXPECT_NE(data->objectForKey(key), nullptr) << key;
    wrFacebookShareItem* full = item();
    full->setDescription(engine::String::create("d"));
    full->setPicture(engine::String::create("p"));
    EXPECT_EQ(wrFacebookHelper::getShareData(full)->count(), 5u);
}

TEST_F(FacebookTest, ShareAndItsOutcome) {
    struct Case {
        const char* name;
        const char* native;
        const char* error;
        const char* logged;
    };
    const Case cases[] = {
        {"success", "native_onFacebookShareSucceeded", nullptr, "succeeded"},
        {"publishing failed", "native_onFacebookShareFailed", "error_code_publishing_failed", "failed 3"},
        {"cancelled", "native_onFacebookShareFailed", "error_code_cancelled", "failed 4"},
        {"empty error", "native_onFacebookShareFailed", "", "failed 0"},
        {"null error", "native_onFacebookShareFailed", nullptr, "failed 0"},
        {"unknown error", "native_onFacebookShareFailed", "boom", "failed 1"},
    };
    for (const Case& c : cases) {
        // A fresh delegate for each case, so its log holds only the outcome of this share.
        RecordingDelegate delegate;
        lbtest::host::clearJournal();
        ASSERT_TRUE(wrFacebook::getInstance()->share(item(), &delegate)) << c.name;
        EXPECT_TRUE(impl()->isBusy());
        // The refusal must come before Java is asked; the single journal line required below would
        // otherwise be two.
        EXPECT_FALSE(wrFacebook::getInstance()->share(item(), &delegate)) << "a second share while one is pending";
        const std::vector<std::string> lines = servicejournal::calls({"wrFacebook"});
        ASSERT_EQ(lines.size(), 1u) << c.name;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix: one string argument that opens a JSON object.
        EXPECT_EQ(lines[0].rfind("wrFacebook.share (Ljava/lang/String;)Z(\"{", 0), 0u) << lines[0];
        // The caption is escaped twice. The text 12 "bugs" gets a backslash before each quote in
        // the JSON, and the journal then escapes both that backslash and the quote, which gives
        // three backslashes before each quote.
        for (const char* part : {R"(\"name\":\"Ladybug Brain\")", R"(\"caption\":\"12 \\\"bugs\\\"\")",
                                 R"(\"link\":\"market://details?id=x\")"}) {
            EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
        }
        // The success callback takes no argument and the failure callback takes the error text,
        // which may be null, so the native's name decides the form of the call.
        if (std::string(c.native) == "native_onFacebookShareSucceeded") {
            java.call(c.native);
        } else {
            java.call(c.native, c.error);
        }
        EXPECT_EQ(delegate.log, (std::vector<std::string>{c.logged})) << c.name;
        EXPECT_FALSE(impl()->isBusy());
        // A result when nothing is pending is ignored.
        java.call("native_onFacebookShareSucceeded");
        // The log still has the one line from the real outcome, so the finished share no longer
        // holds on to its delegate.
        EXPECT_EQ(delegate.log.size(), 1u) << c.name;
    }
}

TEST_F(FacebookTest, Refusals) {
    struct Case {
        const char* name;
        int network;  // 1 online, 0 offline
        int javaShare;  // 1 true, 0 false, -1 throws
        bool nullItem;
    };
    const Case cases[] = {
        {"offline", 0, 1, false},
        {"Java refuses", 1, 0, false},
        {"Java throws", 1, -1, false},
        {"no item", 1, 1, true},
    };
    for (const Case& c : cases) {
        // Each case starts from a reset host and then sets its own answers, so the accepting ones
        // from SetUp do not decide the result.
        lbtest::host::reset();
        lbtest::host::answerBoolean("wrNetworkStatus", "getInternetConnected", c.network == 1);
        if (c.javaShare >= 0) lbtest::host::answerBoolean("wrFacebook", "share", c.javaShare == 1);
        if (c.javaShare < 0) lbtest::host::fail("wrFacebook", "share");
        RecordingDelegate delegate;
        EXPECT_FALSE(wrFacebook::getInstance()->share(c.nullItem ? nullptr : item(), &delegate)) << c.name;
        // A refused share must not leave the wrapper busy, as no result will come from Java to end
        // it and later shares would be turned down.
        EXPECT_FALSE(impl()->isBusy()) << c.name;
        if (c.network == 0) {
            // When offline, the network check has to stop the share before any call to wrFacebook.
            EXPECT_TRUE(servicejournal::calls({"wrFacebook"}).empty()) << c.name;
        }
    }
}

TEST_F(FacebookTest, LateResultAfterTheDelegateWentAway) {
    auto delegate = std::make_unique<RecordingDelegate>();
    ASSERT_TRUE(wrFacebook::getInstance()->share(item(), delegate.get()));
    // The share is still pending here. Destroying its delegate clears the pending pointer, so the
    // late result has nobody to tell.
    delegate.reset();
    EXPECT_EQ(impl()->getPendingDelegate(), nullptr);
    java.call("native_onFacebookShareSucceeded");
    // The result must end the share even without a delegate, or the wrapper would refuse the next
    // one.
    EXPECT_FALSE(impl()->isBusy());
}
