/*
 * Drives a text field through taps, input sent by the IME dispatcher and stepped frames, then
 * checks the results through its label. A field that draws its cursor as part of the label's
 * string has two texts: text() reads the bare one and shown() the one on screen, and many checks
 * compare them. FieldDelegate stands in for the application, and its log proves the order of the
 * questions asked. Typing reaches a field only after its keyboard has been opened, so the tests
 * tap it or call showKeyboard first.
 */
#include "engine/text/IMEDispatcher.h"
#include "kit/widgets/wrButton.h"
#include "kit/widgets/wrTextField.h"
#include "kit/widgets/wrTextFieldDelegate.h"
#include "kit/widgets/wrTextFieldTTF.h"
#include "tests/kit/widgets/WidgetTestSupport.h"

#include <cstring>

using namespace wrenlib;

namespace {

// Answers from its flags and logs every call.
class FieldDelegate : public wrTextFieldDelegate {
public:
    bool textFieldShouldAttachWithIME(wrTextField*) override {
        log.push_back("should attach");
        return allowAttach;
    }
    void textFieldDidAttachWithIME(wrTextField*) override { log.push_back("did attach"); }
    bool textFieldShouldChangeText(wrTextField*, engine::String* text) override {
        // Logs the whole text that would result, not the typed character: "4" typed after "123"
        // gives "change 1234".
        log.push_back("change " + text->getString());
        return allowChange;
    }
    bool textFieldShouldReturn(wrTextField*) override {
        log.push_back("return");
        return allowReturn;
    }
    bool textFieldShouldDetachWithIME(wrTextField*) override {
        log.push_back("should detach");
        return allowDetach;
    }
    void textFieldDidDetachWithIME(wrTextField*) override { log.push_back("did detach"); }
    bool allowAttach = true;
    bool allowChange = true;
    bool allowReturn = true;
    bool allowDetach = true;
    std::vector<std::string> log;
};

class TextFieldTest : public widgettest::WidgetTest {
protected:
    // A test's delegate is a local that is gone by now, and closing the keyboard would ask it for
    // permission, so it is unset first. Both calls must come before the base class takes down the
    // scene that holds the field.
    void TearDown() override {
        if (field != nullptr) {
            field->setDelegate(nullptr);
            field->hideKeyboard();
        }
        widgettest::WidgetTest::TearDown();
    }
    // A field 200 x 40 at (100, 100) with the given extra data.
    wrTextField* makeField(const std::string& extra, bool cursor = false) {
        // The extra data is pasted straight after the cursor_enabled value, so it must be empty or
        // start with a comma.
        field = place<wrTextField>(R"({"__type": "text_field", "__data": {"content_size_x": 200,
            "content_size_y": 40, "position_x": 100, "position_y": 100, "cursor_enabled": )" +
                                   std::string(cursor ? "true" : "false") + extra + "}}");
        return field;
    }
    static void type(const char* text) {
        // The length is in bytes, so "é" goes out as one insertion of two bytes.
        engine::IMEDispatcher::sharedDispatcher()->dispatchInsertText(text, std::strlen(text));
    }
    static void backspace() { engine::IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward(); }
    std::string text() const { return field->getText()->getString(); }
    std::string shown() const { return field->getTextLabel()->getString(); }

    // Not owned: the scene keeps the field alive. Null means TearDown has nothing to undo.
    wrTextField* field = nullptr;
};

} // namespace

TEST_F(TextFieldTest, LayoutFromTheDescription) {
    ASSERT_NE(makeField(R"(, "text_indent": 12, "text_label": {"__type": "label", "__data": {"text": "hi",
        "font_size": 18, "font_color_red": 10, "font_color_green": 20, "font_color_blue": 30,
        "font_name": "main_font"}})"),
              nullptr);
    wrTextFieldTTF* label = field->getTextLabel();
    EXPECT_EQ(label->getParent(), field);
    EXPECT_EQ(label->getAnchorPoint(), engine::Point(0, 0.5f));
    // The indent gives x = 12, and half the height of 40 gives y = 20; with the anchor at
    // mid-height this centres the label vertically.
    EXPECT_EQ(label->getPosition(), engine::Point(12, 20));
    EXPECT_EQ(label->getString(), "hi");
    EXPECT_FLOAT_EQ(label->getFontSize(), 18);
    EXPECT_EQ(label->getFontName(), "main_font");  // the model's font key, as stored in it
    EXPECT_EQ(label->getColor(), (engine::Color3B{10, 20, 30}));
    // The label is what attaches to the keyboard, and the field takes part in the editing as its
    // delegate.
    EXPECT_EQ(label->getDelegate(), field);
    // The tap area covers the field; the model label is not shown.
    EXPECT_EQ(field->getTapArea()->getContentSize(), engine::Size(200, 40));
    EXPECT_EQ(field->getChildrenCount(), 2u);
    // A text_label of another type fails the whole field. This calls build because buildAs and
    // place would record a test failure on null.
    EXPECT_EQ(build(R"({"__type": "text_field", "__data": {"text_label": {"__type": "node"}}})"), nullptr);
}

TEST_F(TextFieldTest, TapsOpenTheKeyboardUnlessLocked) {
    ASSERT_NE(makeField(""), nullptr);
    FieldDelegate delegate;
    field->setDelegate(&delegate);
    field->lock();
    tap(150, 120);
    EXPECT_FALSE(field->getTextLabel()->isAttachedWithIME());
    field->unlock();
    tap(150, 120);
    EXPECT_TRUE(field->getTextLabel()->isAttachedWithIME());
    // One pair of entries for two taps: the locked tap did not even ask the delegate.
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"should attach", "did attach"}));

    // The return key: the delegate refuses, then agrees.
    delegate.allowReturn = false;
    type("\n");
    EXPECT_TRUE(field->getTextLabel()->isAttachedWithIME());
    delegate.allowReturn = true;
    delegate.log.clear();
    type("\n");
    EXPECT_FALSE(field->getTextLabel()->isAttachedWithIME());
    // The return key asks about returning first, and only a yes leads on to the detach question.
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"return", "should detach", "did detach"}));

    // A delegate that refuses to attach keeps the keyboard closed.
    delegate.allowAttach = false;
    field->showKeyboard();
    EXPECT_FALSE(field->getTextLabel()->isAttachedWithIME());
}

TEST_F(TextFieldTest, WithoutADelegateTheReturnKeyCloses) {
    ASSERT_NE(makeField(""), nullptr);
    field->showKeyboard();
    ASSERT_TRUE(field->getTextLabel()->isAttachedWithIME());
    type("ab");
    backspace();
    EXPECT_EQ(text(), "a");
    type("\n");
    EXPECT_FALSE(field->getTextLabel()->isAttachedWithIME());
    // The newline closed the keyboard without becoming part of the text.
    EXPECT_EQ(text(), "a");
}

TEST_F(TextFieldTest, LengthAndWidthLimits) {
    // The limit is cut to a whole number: 4.9 acts as 4, so "e" is refused.
    ASSERT_NE(makeField(R"(, "text_max_length": 4.9)"), nullptr);
    field->showKeyboard();
    for (const char* c : {"a", "b", "c", "d", "e"}) type(c);
    EXPECT_EQ(text(), "abcd");
    // The first field gives up the keyboard before it leaves the scene, so that later typing goes
    // to the second one.
    field->hideKeyboard();
    field->removeFromParent();

    ASSERT_NE(makeField(R"(, "text_indent": 10)"), nullptr);
    field->showKeyboard();
    float widthBeforeLast = 0;
    for (int i = 0; i < 100; ++i) {
        // Measured before each attempt, so after the loop it holds the width at which a character
        // was refused. The cap of 100 ends the loop even if nothing is refused.
        widthBeforeLast = field->getTextLabel()->getContentSize().width;
        const std::size_t before = text().size();
        type("m");
        if (text().size() == before) break;
    }
    // Accepted while narrower than 200 - 2 * 10 before the character; then refused.
    EXPECT_GE(widthBeforeLast, 180);
    const std::string full = text();
    // The last accepted character may reach past that width, by less than its own width.
    EXPECT_LT(field->getTextLabel()->getContentSize().width, 180 + 30);
    type("m");
    EXPECT_EQ(text(), full);
}

TEST_F(TextFieldTest, RegularExpressionAndDelegateDecide) {
    ASSERT_NE(makeField(R"(, "regexp_validator": "[0-9]*")"), nullptr);
    field->showKeyboard();
    type("12");
    // The whole resulting text has to match: "12x" is refused although its start "12" fits the
    // expression.
    type("x");
    type("3");
    EXPECT_EQ(text(), "123");

    FieldDelegate delegate;
    field->setDelegate(&delegate);
    delegate.allowChange = false;
    type("4");
    backspace();
    EXPECT_EQ(text(), "123");
    // Deletions need the delegate's consent as well: the backspace proposed "12" and was turned
    // down.
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"change 1234", "change 12"}));
    delegate.allowChange = true;
    backspace();
    type("9");
    EXPECT_EQ(text(), "129");
    // The expression is checked before the delegate is asked.
    delegate.log.clear();
    type("z");
    EXPECT_TRUE(delegate.log.empty());
}

TEST_F(TextFieldTest, CursorBlinksAndStaysOutOfTheText) {
    ASSERT_NE(makeField(R"(, "cursor_string": "_", "cursor_blink_delay": 0.5)", true), nullptr);
    EXPECT_FALSE(field->isCursorVisible());
    step(36);  // a little past 0.5 s
    EXPECT_TRUE(field->isCursorVisible());
    EXPECT_EQ(shown(), "_");
    EXPECT_EQ(text(), "");
    // New text set while the cursor shows goes in front of it, and the cursor stays.
    field->setText("abc");
    EXPECT_EQ(shown(), "abc_");
    EXPECT_EQ(text(), "abc");
    step(30);
    EXPECT_FALSE(field->isCursorVisible());
    EXPECT_EQ(shown(), "abc");

    // Locked: neither blinks nor changes.
    step(30);
    ASSERT_TRUE(field->isCursorVisible());
    field->lock();
    step(120);
    EXPECT_TRUE(field->isCursorVisible());
    // A lock also makes hideCursor do nothing, so the cursor stays as it was.
    field->hideCursor();
    EXPECT_TRUE(field->isCursorVisible());
    field->unlock();

    // Typing and deleting with the cursor shown work on the bare text.
    field->showKeyboard();
    // The screen shows "abc_" at this point. The edit must give "abcd" rather than "abc_d", and it
    // takes the cursor off the screen.
    type("d");
    EXPECT_EQ(text(), "abcd");
    EXPECT_FALSE(field->isCursorVisible());
    field->showCursor();
    backspace();
    EXPECT_EQ(text(), "abc");
    // A null string clears the text; the cast gives the argument its engine::String pointer type.
    field->setText(static_cast<engine::String*>(nullptr));
    EXPECT_EQ(text(), "");

    // Off the stage the schedule stops.
    field->hideCursor();
    // Removal drops the scene's reference, so this one keeps the field alive for the last check.
    // The pointer is cleared after the release to keep TearDown away from it.
    field->retain();
    field->removeFromParent();
    step(120);
    EXPECT_FALSE(field->isCursorVisible());
    field->release();
    field = nullptr;
}

TEST_F(TextFieldTest, MultiByteCursorDoesNotCorruptDeletion) {
    // The cursor takes three bytes in UTF-8 and "é" two, so a deletion that worked on the shown
    // string or on single bytes would leave broken characters. No frames are stepped, so the
    // cursor appears only through showCursor.
    ASSERT_NE(makeField(R"(, "cursor_string": "▌", "cursor_blink_delay": 10)", true), nullptr);
    field->showKeyboard();
    type("aé");
    field->showCursor();
    EXPECT_EQ(shown(), "aé▌");
    backspace();
    EXPECT_EQ(text(), "a");
    field->showCursor();
    backspace();
    // The text is already empty here, and deleting again must leave it so.
    backspace();
    EXPECT_EQ(text(), "");
}

TEST_F(TextFieldTest, ZeroBlinkDelayBlinksEveryFrame) {
    ASSERT_NE(makeField(R"(, "cursor_string": "|", "cursor_blink_delay": 0)", true), nullptr);
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        step();
        seen.push_back(field->isCursorVisible());
    }
    // Only neighbouring frames are compared, so the test does not depend on which state comes
    // first.
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_NE(seen[2], seen[3]);
}

// A keyboard opened before a lock stays open: what is typed or deleted then must not mix with a
// cursor that the lock keeps on screen.
TEST_F(TextFieldTest, EditsWhileLockedWorkOnTheBareText) {
    ASSERT_NE(makeField(R"(, "cursor_string": "_", "cursor_blink_delay": 0.5)", true), nullptr);
    field->showKeyboard();
    field->setText("ab");
    field->showCursor();
    ASSERT_EQ(shown(), "ab_");
    // Locking does not detach the keyboard, so the input below still arrives.
    field->lock();
    type("c");
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(shown().find('_'), std::string::npos);
    backspace();
    backspace();
    EXPECT_EQ(text(), "a");
    EXPECT_EQ(shown(), "a");
    field->unlock();
    // The cursor can be shown again once unlocked, behind the text as edited during the lock.
    field->showCursor();
    EXPECT_EQ(shown(), "a_");
    EXPECT_EQ(text(), "a");
}
