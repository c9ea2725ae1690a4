/*
 * Checks two thin bridges to the Java host: the connectivity query and the opening of links. The
 * host is scripted to answer, throw or stay silent, and the journal shows which Java call was
 * made.
 */
#include "kit/services/wrNetworkStatus.h"
#include "kit/services/wrUrl.h"
#include "tests/kit/services/ServiceJournal.h"
#include "tests/support/JvmTest.h"

using namespace wrenlib;

namespace {

class NetworkAndUrlTest : public lbtest::JvmTest {};

} // namespace

TEST_F(NetworkAndUrlTest, ConnectedOnlyWhenTheHostSaysSo) {
    struct Case {
        const char* name;
        int answer;  // 1 true, 0 false, -1 throws, -2 no answer set
        bool connected;
    };
    const Case cases[] = {{"online", 1, true}, {"offline", 0, false}, {"throws", -1, false}, {"unanswered", -2, false}};
    for (const Case& c : cases) {
        // A full reset is needed, not just an empty journal: "unanswered" comes after "throws" and
        // must not meet its scripted failure.
        lbtest::host::reset();
        if (c.answer >= 0) lbtest::host::answerBoolean("wrNetworkStatus", "getInternetConnected", c.answer == 1);
        if (c.answer == -1) lbtest::host::fail("wrNetworkStatus", "getInternetConnected");
        EXPECT_EQ(wrNetworkStatus::getInternetConnected(), c.connected) << c.name;
        // The host is asked exactly once in each case, even when it throws.
        EXPECT_EQ(servicejournal::calls(), (std::vector<std::string>{"wrNetworkStatus.getInternetConnected ()Z()"}))
            << c.name;
    }
}

TEST_F(NetworkAndUrlTest, LinksAreOpenedAsGiven) {
    // Null and empty text give no object at all, so callers must check the result before opening
    // it.
    EXPECT_EQ(wrUrl::create(nullptr), nullptr);
    EXPECT_EQ(wrUrl::create(""), nullptr);
    wrUrl* url = wrUrl::create("market://details?id=com.kerrow.ladybugbrain");
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(url->getString()->getString(), "market://details?id=com.kerrow.ladybugbrain");
    url->open();
    EXPECT_EQ(servicejournal::calls(), (std::vector<std::string>{
                                           "wrUrl.openUrl (Ljava/lang/String;)V(\"market://details?id=com.kerrow.ladybugbrain\")"}));
}
