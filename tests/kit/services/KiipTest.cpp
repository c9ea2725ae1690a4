/*
 * Checks the Kiip wrapper both ways: its operations against the journal of Java calls, and the
 * callbacks from Java against a recording delegate. The callbacks enter through the native methods
 * registered in SetUp and are passed on by the shared wrKiipKit instance to whichever delegate is
 * set at that moment. Without one they are dropped. The last test destroys a delegate that is
 * still set and then sends further callbacks.
 */
#include "app/Natives.h"
#include "kit/services/wrKiipKit.h"
#include "kit/services/wrKiipKitDelegate.h"
#include "tests/kit/services/ServiceJournal.h"
#include "tests/support/JvmTest.h"

#include <memory>

using namespace wrenlib;

namespace {

// Logs a different text for each callback, so an event passed to the wrong method shows up in the
// comparison.
class RecordingDelegate : public wrKiipKitDelegate {
public:
    void onKiipSaveMomentSucceeded() override { log.push_back("saved"); }
    void onKiipSaveMomentFailed() override { log.push_back("not saved"); }
    void onKiipWillPresentPoptart() override { log.push_back("poptart"); }
    void onKiipDidDismissPoptart() override { log.push_back("poptart dismissed"); }
    void onKiipWillPresentNotification() override { log.push_back("notification"); }
    void onKiipDidDismissNotification() override { log.push_back("notification dismissed"); }
    void onKiipDidDismissNotificationWithClick() override { log.push_back("notification clicked"); }
    void onKiipWillPresentModal() override { log.push_back("modal"); }
    void onKiipDidDismissModal() override { log.push_back("modal dismissed"); }
    std::vector<std::string> log;
};

class KiipTest : public lbtest::JvmTest {
protected:
    void SetUp() override {
        lbtest::JvmTest::SetUp();
        // Must succeed before a test uses java.call, which needs the native methods to be bound.
        ASSERT_TRUE(kerrow::registerNatives(env));
    }
    void TearDown() override {
        // wrKiipKit is shared by the tests, so its delegate is unset here and does not carry over
        // to the next one.
        wrKiipKit::getInstance()->setDelegate(nullptr);
        lbtest::JvmTest::TearDown();
    }
    servicejournal::FromJava java{"com/wrenlib/wrKiipKit"};
};

} // namespace

TEST_F(KiipTest, CallsAsJava) {
    wrKiipKit* kiip = wrKiipKit::getInstance();
    kiip->init("0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210");
    kiip->saveMoment("game_completed");
    // The overload with a value has its own Java signature, with F for the float, and does not
    // replace the plain call above: the journal must hold both, in this order.
    kiip->saveMoment("game_completed", 37.0f);
    EXPECT_EQ(servicejournal::calls({"wrKiipKit"}),
              (std::vector<std::string>{
                  "wrKiipKit.init (Ljava/lang/String;Ljava/lang/String;)V(KrKiipAppKey, KrKiipAppSecret)",
                  "wrKiipKit.saveMoment (Ljava/lang/String;)V(\"game_completed\")",
                  "wrKiipKit.saveMoment (Ljava/lang/String;F)V(\"game_completed\", 37.0f)",
              }));
}

TEST_F(KiipTest, CallbacksReachTheDelegate) {
    struct Case {
        const char* native;
        const char* logged;
    };
    // A notification has two ways to end, a click or a plain dismissal, and each must arrive as
    // its own event.
    const Case cases[] = {
        {"native_onSaveMomentSucceeded", "saved"},
        {"native_onSaveMomentFailed", "not saved"},
        {"native_onPoptartShow", "poptart"},
        {"native_onPoptartDismiss", "poptart dismissed"},
        {"native_onNotificationShow", "notification"},
        {"native_onNotificationClick", "notification clicked"},
        {"native_onNotificationDismiss", "notification dismissed"},
        {"native_onModalShow", "modal"},
        {"native_onModalDismiss", "modal dismissed"},
    };
    RecordingDelegate delegate;
    for (const Case& c : cases) {
        wrKiipKit::getInstance()->setDelegate(nullptr);
        java.call(c.native);  // without a delegate: ignored
        wrKiipKit::getInstance()->setDelegate(&delegate);
        // Removes the line of the previous case, since the comparison below expects exactly one.
        delegate.log.clear();
        java.call(c.native);
        EXPECT_EQ(delegate.log, (std::vector<std::string>{c.logged})) << c.native;
    }
}

TEST_F(KiipTest, LateCallbackAfterTheDelegateWentAway) {
    auto delegate = std::make_unique<RecordingDelegate>();
    wrKiipKit::getInstance()->setDelegate(delegate.get());
    // The delegate's destruction alone must unset it in wrKiipKit; the test never calls
    // setDelegate(nullptr) itself.
    delegate.reset();
    EXPECT_EQ(wrKiipKit::getInstance()->getDelegate(), nullptr);
    // Nothing is left to record these two, so the test passes by getting through them without
    // touching the destroyed object.
    java.call("native_onModalShow");
    java.call("native_onNotificationShow");
}
