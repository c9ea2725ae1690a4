/*
 * Checks how an alert node drives a Java dialog and how button presses find their way back. Alerts
 * are built from JSON descriptions, and a scripted host stands in for the Java side: it answers
 * the helper's calls and keeps a journal of them, which the tests compare as text. A dialog exists
 * only while its alert is both marked shown and on the stage, so the tests vary the order of show,
 * addChild, removeFromParent and hide. Each creation passes a handle, and a press carries that
 * handle back to reach the alert's delegate.
 */
#include "kit/services/wrAlertView.h"
#include "kit/services/wrAlertViewDef.h"
#include "kit/services/wrAlertViewDelegate.h"
#include "kit/services/wrAlertViewImpl.h"
#include "kit/services/wrAlertViewLoader.h"
#include "tests/kit/widgets/WidgetTestSupport.h"

#include <algorithm>
#include <cstdlib>

using namespace wrenlib;

namespace {

// The bare class name selects the scripted answers, while the native method is registered under
// the full path with slashes.
constexpr const char* kHelper = "wrAlertViewHelper";

class AlertDelegate : public wrAlertViewDelegate {
public:
    // The press is recorded before the alert is removed, so a press that takes the alert away
    // still counts.
    void onButtonClicked(unsigned index, wrAlertView* alert) override {
        presses.push_back(index);
        if (removeOnPress) alert->removeFromParent();
    }
    std::vector<unsigned> presses;
    bool removeOnPress = false;
};

class AlertViewTest : public widgettest::WidgetTest {
protected:
    // Scripts "alert-1" as the id that creation returns, which the later show, hide and remove
    // calls must carry. The signature (JI)V means a long handle and an int button index, with no
    // result.
    void SetUp() override {
        widgettest::WidgetTest::SetUp();
        lbtest::host::reset();  // the scripted host
        lbtest::host::answerString(kHelper, "createAlertView", "alert-1");
        ASSERT_TRUE(lbtest::registerNatives(
            "com/wrenlib/wrAlertViewHelper",
            {{const_cast<char*>("onButtonClicked"), const_cast<char*>("(JI)V"),
              reinterpret_cast<void*>(&Java_com_wrenlib_wrAlertViewHelper_onButtonClicked)}}));
    }

    // Takes the members of "__data" without their braces, so a test writes only the fields it
    // cares about.
    wrAlertView* alert(const std::string& data) {
        return buildAs<wrAlertView>(R"({"__type": "alert_view", "__data": {)" + data + "}}");
    }
    // Keeps only the helper's journal lines and cuts the 18 characters of "wrAlertViewHelper.", so
    // that calls to other classes can't disturb a comparison.
    static std::vector<std::string> calls() {
        std::vector<std::string> lines;
        for (const std::string& line : lbtest::host::journal()) {
            if (line.rfind("wrAlertViewHelper.", 0) == 0) lines.push_back(line.substr(18));
        }
        return lines;
    }
};

// The texts are keys that reach the host translated: "alert/title" arrives as "Quit?". Cancel
// index 1 is the second button, "alert/no".
const char* const kQuit = R"("title": "alert/title", "message": "alert/message", "style": "default",
    "keyboard_type": "default", "cancel_button_index": 1, "array_of_buttons": ["alert/yes", "alert/no"])";

} // namespace

TEST_F(AlertViewTest, ShownOnlyWhileOnStage) {
    wrAlertView* view = alert(kQuit);
    ASSERT_NE(view, nullptr);
    // Showing off the stage only marks the alert; the host is called when the node enters the
    // scene.
    view->show();
    EXPECT_TRUE(calls().empty());
    m_scene->addChild(view);
    const long long handle = lbtest::host::lastAlertHandle();
    EXPECT_NE(handle, 0);
    // After the handle come title, message, three caption slots with null for an unused one, the
    // cancel index and the style.
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "createAlertView(" + std::to_string(handle) +
                               "L, \"Quit?\", \"Do you really want to quit?\", \"Yes\", \"No\", null, 1, 0)",
                           "showAlertView(\"alert-1\")"}));
    lbtest::host::clearJournal();

    // The extra reference keeps the node alive between its two parents; it is given back once the
    // scene holds the node again.
    view->retain();
    view->removeFromParent();
    EXPECT_EQ(calls(), (std::vector<std::string>{"hideAlertView(\"alert-1\")", "removeAlertView(\"alert-1\")"}));
    lbtest::host::clearJournal();
    // Still marked shown: it comes back with the node, under a new handle.
    m_scene->addChild(view);
    view->release();
    // One call creates the dialog anew and one shows it.
    EXPECT_EQ(calls().size(), 2u);
    EXPECT_NE(lbtest::host::lastAlertHandle(), handle);
    lbtest::host::clearJournal();

    view->hide();
    EXPECT_EQ(calls(), (std::vector<std::string>{"hideAlertView(\"alert-1\")", "removeAlertView(\"alert-1\")"}));
    lbtest::host::clearJournal();
    // With the dialog already taken down, neither a second hide nor leaving the stage may call the
    // host again.
    view->hide();
    view->removeFromParent();
    EXPECT_TRUE(calls().empty());
}

TEST_F(AlertViewTest, CaptionsAndCancelIndexAsPassed) {
    struct Case {
        const char* data;
        const char* expected;  // the arguments after the handle
    };
    // Only three captions fit, so "d" is dropped. A cancel index of 5.7 with four buttons goes out
    // as 0, while -1 and 2 pass unchanged. The last number follows the style: 0 for default, 2 for
    // plain text input.
    const Case cases[] = {
        {R"("title": "t", "message": "m", "cancel_button_index": 5.7, "array_of_buttons": ["a", "b", "c", "d"])",
         R"("t", "m", "a", "b", "c", 0, 0))"},
        {R"("title": "t", "message": "m", "cancel_button_index": -1, "array_of_buttons": ["a"])",
         R"("t", "m", "a", null, null, -1, 0))"},
        {R"("title": "t", "message": "m", "cancel_button_index": 2, "style": "plain_text_input",
            "array_of_buttons": ["a", "b", "c"])",
         R"("t", "m", "a", "b", "c", 2, 2))"},
    };
    for (const Case& c : cases) {
        // An empty journal makes the first line below this case's own creation.
        lbtest::host::clearJournal();
        wrAlertView* view = alert(c.data);
        ASSERT_NE(view, nullptr);
        view->show();
        m_scene->addChild(view);
        const std::vector<std::string> lines = calls();
        ASSERT_FALSE(lines.empty()) << c.data;
        const std::string& create = lines.front();
        // Skips the handle, which differs from alert to alert: from createAlertView(7L, "t", ...)
        // the comparison starts at "t" and runs through the closing bracket.
        EXPECT_EQ(create.substr(create.find("L, ") + 3), c.expected) << c.data;
        view->removeFromParent();
    }
}

// Style names match by exact case, and an unknown or empty name falls back to the default, as
// "Plain_text_input" and "phone" show.
TEST_F(AlertViewTest, DescriptionTexts) {
    EXPECT_EQ(wrAlertViewLoader::getStyle("default"), wrAlertViewStyleDefault);
    EXPECT_EQ(wrAlertViewLoader::getStyle(""), wrAlertViewStyleDefault);
    EXPECT_EQ(wrAlertViewLoader::getStyle("secure_text_input"), wrAlertViewStyleSecureTextInput);
    EXPECT_EQ(wrAlertViewLoader::getStyle("plain_text_input"), wrAlertViewStylePlainTextInput);
    EXPECT_EQ(wrAlertViewLoader::getStyle("login_and_password_input"), wrAlertViewStyleLoginAndPasswordInput);
    EXPECT_EQ(wrAlertViewLoader::getStyle("Plain_text_input"), wrAlertViewStyleDefault);
    EXPECT_EQ(wrAlertViewLoader::getKeyboardType("email_address"), wrKeyboardTypeEmailAddress);
    EXPECT_EQ(wrAlertViewLoader::getKeyboardType("default"), wrKeyboardTypeDefault);
    EXPECT_EQ(wrAlertViewLoader::getKeyboardType("phone"), wrKeyboardTypeDefault);

    wrAlertView* view = alert(R"("style": "secure_text_input", "keyboard_type": "email_address")");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getStyle(), wrAlertViewStyleSecureTextInput);
    EXPECT_EQ(view->getKeyboardType(), wrKeyboardTypeEmailAddress);
    EXPECT_EQ(wrAlertView::create(nullptr), nullptr);
    EXPECT_EQ(wrAlertViewImpl::create(nullptr), nullptr);

    wrAlertViewDef* def = wrAlertViewDef::create();
    def->addButton("one");
    // A null caption adds no button, so the count stays 1 and index 1 is past the end.
    def->addButton(nullptr);
    EXPECT_EQ(def->getNumberOfButtons(), 1u);
    EXPECT_STREQ(def->getButtonAtIndex(0)->getCString(), "one");
    EXPECT_EQ(def->getButtonAtIndex(1), nullptr);
}

TEST_F(AlertViewTest, TypedTextOnlyForTextStylesWithAnAlert) {
    lbtest::host::answerString(kHelper, "getAlertViewText", "typed");
    wrAlertView* plain = alert(R"("style": "plain_text_input", "array_of_buttons": ["ok"])");
    wrAlertView* message = alert(R"("style": "default", "array_of_buttons": ["ok"])");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(message, nullptr);
    plain->show();
    message->show();
    EXPECT_EQ(plain->getText(), nullptr);  // not on stage: no Java alert
    m_scene->addChild(plain);
    m_scene->addChild(message);
    ASSERT_NE(plain->getText(), nullptr);
    EXPECT_STREQ(plain->getText(), "typed");
    // A default-style alert gives null even though the host has a text scripted.
    EXPECT_EQ(message->getText(), nullptr);
    EXPECT_EQ(plain->getLogin(), nullptr);
    EXPECT_EQ(plain->getPassword(), nullptr);
}

TEST_F(AlertViewTest, ButtonPressesReachTheDelegate) {
    wrAlertView* view = alert(kQuit);
    ASSERT_NE(view, nullptr);
    AlertDelegate delegate;
    view->show();
    m_scene->addChild(view);
    const long long handle = lbtest::host::lastAlertHandle();
    lbtest::host::pressAlertButton(handle, 1);  // no delegate yet: ignored
    view->setDelegate(&delegate);
    lbtest::host::pressAlertButton(handle, 0);
    lbtest::host::pressAlertButton(handle, 1);
    // Neither handle 0 nor one that belongs to no alert may reach the delegate.
    lbtest::host::pressAlertButton(0, 1);
    lbtest::host::pressAlertButton(handle + 1000, 1);
    EXPECT_EQ(delegate.presses, (std::vector<unsigned>{0, 1}));

    // The delegate takes the alert away in its handler.
    delegate.removeOnPress = true;
    // The alert is removed from inside its own press callback, so the native code must cope with
    // the dialog going away before the handler returns.
    lbtest::host::pressAlertButton(handle, 1);
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(delegate.presses.size(), 3u);
}

TEST_F(AlertViewTest, LatePressAfterRemovalIsIgnored) {
    // Declared outside the inner scope, so the delegate outlives the alert and can be checked
    // after it is freed.
    AlertDelegate delegate;
    long long handle = 0;
    {
        // Its own pool drops the autoreleased references at the end of the block, so the alert
        // doesn't live on until the test ends.
        engine::AutoreleasePoolScope inner;
        wrAlertView* view = alert(kQuit);
        ASSERT_NE(view, nullptr);
        view->setDelegate(&delegate);
        view->show();
        m_scene->addChild(view);
        handle = lbtest::host::lastAlertHandle();
        view->retain();
        view->removeFromParent();
        // Removed from the stage: the dialog is gone, a press still in flight is dropped.
        lbtest::host::pressAlertButton(handle, 0);
        EXPECT_TRUE(delegate.presses.empty());
        m_scene->addChild(view);
        view->release();
        view->removeFromParent();  // the last reference goes: the node and its facade are freed
    }
    // Both handles are tried, the one from the first time on stage and the one from the second;
    // each press must find no alert rather than a freed one.
    lbtest::host::pressAlertButton(handle, 0);
    lbtest::host::pressAlertButton(lbtest::host::lastAlertHandle(), 0);
    EXPECT_TRUE(delegate.presses.empty());
    EXPECT_EQ(wrAlertViewImpl::findByHandle(handle), nullptr);
}

TEST_F(AlertViewTest, FailedCreationLeavesNoAlertAndRetriesOnEntry) {
    // A null id from the host counts as a failed creation. The alert stays marked shown, which is
    // what makes the next entry to the stage try again.
    lbtest::host::answerString(kHelper, "createAlertView", nullptr);
    wrAlertView* view = alert(kQuit);
    ASSERT_NE(view, nullptr);
    view->show();
    m_scene->addChild(view);
    auto* impl = dynamic_cast<wrAlertViewImpl*>(view->getFacade());
    ASSERT_NE(impl, nullptr);
    EXPECT_FALSE(impl->hasJavaAlert());
    EXPECT_TRUE(impl->isShown());
    lbtest::host::clearJournal();
    view->retain();
    view->removeFromParent();
    EXPECT_TRUE(calls().empty());  // nothing to remove
    lbtest::host::answerString(kHelper, "createAlertView", "alert-2");
    m_scene->addChild(view);
    view->release();
    // The facade stays the same object across the removal; only its Java alert is new.
    EXPECT_TRUE(impl->hasJavaAlert());
    EXPECT_EQ(calls().back(), "showAlertView(\"alert-2\")");

    // A throwing host is a failed creation too.
    lbtest::host::fail(kHelper, "createAlertView");
    wrAlertView* other = alert(kQuit);
    other->show();
    m_scene->addChild(other);
    EXPECT_FALSE(dynamic_cast<wrAlertViewImpl*>(other->getFacade())->hasJavaAlert());
}
