/*
 * Exercises a text field that shows a placeholder while it is empty, takes keyboard input through
 * the shared IME dispatcher, and asks a delegate before it attaches, detaches, inserts or deletes.
 * The fixture builds a field for each test and gives it a delegate that records what it is asked.
 * A test sets refusal flags, drives the field directly or through SDL events, then checks the
 * field's state, often together with the recorded calls. Because the dispatcher is shared, the
 * tear-down detaches the field before letting go of it, so that an attachment does not carry over
 * into the next test.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Retained.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/scene/Director.h"
#include "engine/text/IMEDispatcher.h"
#include "engine/text/TextFieldDelegate.h"
#include "engine/text/TextFieldTTF.h"
#include "tests/support/GLTestFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records every question and answers with the configured refusals.
class Owner : public TextFieldDelegate {
public:
    // True means refusal in all four answers, so the default flags let every step through. The
    // call is recorded before the answer is given, so refused requests show up in calls too.
    bool onTextFieldAttachWithIME(TextFieldTTF*) override {
        calls.push_back("attach");
        return refuseAttach;
    }
    bool onTextFieldDetachWithIME(TextFieldTTF*) override {
        calls.push_back("detach");
        return refuseDetach;
    }
    bool onTextFieldInsertText(TextFieldTTF*, const char* text, std::size_t length) override {
        // The text is copied by its length, so the entry does not depend on a terminating zero.
        calls.push_back("insert:" + std::string(text, length));
        // refuseReturn stops only an insert that is exactly one line break; other text still
        // passes.
        return refuseInsert || (refuseReturn && std::string(text, length) == "\n");
    }
    bool onTextFieldDeleteBackward(TextFieldTTF*, const char* text, std::size_t length) override {
        // The length is recorded next to the text, so a test can tell bytes from characters:
        // deleting a two-byte letter ends in ":2".
        calls.push_back("delete:" + std::string(text, length) + ":" + std::to_string(length));
        return refuseDelete;
    }

    bool refuseAttach = false, refuseDetach = false, refuseInsert = false, refuseReturn = false, refuseDelete = false;
    std::vector<std::string> calls;
};

// A field on an offscreen GL view.
class TextFieldTTFTest : public GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // check the field would be created on a fixture that failed to start.
        if (HasFatalFailure()) return;
        field = TextFieldTTF::textFieldWithPlaceHolder("Your name", "DejaVuSans.ttf", 20);
        ASSERT_NE(field.get(), nullptr);
        field->setDelegate(&owner);
    }
    void TearDown() override {
        // The field is null if SetUp stopped early. Detaching still asks the delegate, so a test
        // that sets refuseDetach has to clear it again.
        if (field) field->detachWithIME();
        field.reset();
        GLTestFixture::TearDown();
    }
    // Passes the size in bytes, not characters: "\xC3\xA9" is one letter but arrives with length
    // 2.
    void type(const std::string& text) { field->insertText(text.data(), text.size()); }

    // The field is given this object's address, so it is declared first and therefore destroyed
    // after the field.
    Owner owner;
    Retained<TextFieldTTF> field;
};

} // namespace

TEST_F(TextFieldTTFTest, PlaceholderShowsInItsColourWhileTheTextIsEmpty) {
    field->setColor(Color3B{0, 0, 255});
    field->setColorSpaceHolder(Color3B{200, 200, 200});
    EXPECT_TRUE(field->isShowingPlaceHolder());
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getPlaceHolder(), "Your name");
    EXPECT_GT(field->getContentSize().width, 50) << "sized by the placeholder";
    EXPECT_EQ(field->getDisplayedColor(), (Color3B{200, 200, 200}));
    // The two colours are stored separately: getColor keeps reporting the text colour even while
    // the placeholder's colour is on display.
    EXPECT_EQ(field->getColor(), (Color3B{0, 0, 255}));

    field->setString("Al");
    EXPECT_FALSE(field->isShowingPlaceHolder());
    EXPECT_EQ(field->getDisplayedColor(), (Color3B{0, 0, 255}));
    // The limits of 30 and 50 leave a gap between the two strings, so the width tells which one
    // sized the field without relying on exact font metrics.
    EXPECT_LT(field->getContentSize().width, 30);
    field->setString("");
    EXPECT_EQ(field->getDisplayedColor(), (Color3B{200, 200, 200}));
    EXPECT_GT(field->getContentSize().width, 50);
}

TEST_F(TextFieldTTFTest, AttachAndDetachAskTheDelegate) {
    owner.refuseAttach = true;
    EXPECT_FALSE(field->attachWithIME());
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());

    owner.refuseAttach = false;
    EXPECT_TRUE(field->attachWithIME());
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_EQ(IMEDispatcher::sharedDispatcher()->getAttachedDelegate(), field.get());
    EXPECT_TRUE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());
    // Attaching again succeeds without a new question to the delegate.
    EXPECT_TRUE(field->attachWithIME()) << "already attached";

    owner.refuseDetach = true;
    EXPECT_FALSE(field->detachWithIME());
    EXPECT_TRUE(field->isAttachedWithIME());
    owner.refuseDetach = false;
    EXPECT_TRUE(field->detachWithIME());
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());
    EXPECT_FALSE(field->detachWithIME()) << "not attached";
    // Three attach and three detach calls leave only four entries, because the last of each finds
    // the field already in the wanted state and does not ask.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"attach", "attach", "detach", "detach"}));
}

TEST_F(TextFieldTTFTest, AttachingAnotherFieldDetachesTheFirst) {
    Owner second;
    // With a fixed box the field keeps its 100 by 30 size, although the empty placeholder gives it
    // nothing to measure.
    Retained<TextFieldTTF> other = TextFieldTTF::textFieldWithPlaceHolder("", Size(100, 30), TextAlignment::Left, "DejaVuSans.ttf", 16);
    other->setDelegate(&second);
    ASSERT_TRUE(field->attachWithIME());
    // The second field can attach only once the first has detached, so the first field's delegate
    // can veto the change.
    owner.refuseDetach = true;
    EXPECT_FALSE(other->attachWithIME()) << "the first one keeps the keyboard";
    owner.refuseDetach = false;
    EXPECT_TRUE(other->attachWithIME());
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(other->getContentSize(), Size(100, 30));
    // A field that goes away while attached is forgotten.
    other.reset();
    // The autorelease pool may still hold a reference after the handle is reset, so it is drained
    // to make the field really go away before the dispatcher is checked.
    AutoreleasePool::current()->drain();
    EXPECT_EQ(IMEDispatcher::sharedDispatcher()->getAttachedDelegate(), nullptr);
    EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isKeyboardShown());
}

TEST_F(TextFieldTTFTest, InsertedTextIsOfferedFirstAndMayBeRefused) {
    type("ab");
    owner.refuseInsert = true;
    type("c");
    owner.refuseInsert = false;
    type("\xC3\xA9");
    EXPECT_EQ(field->getString(), "ab\xC3\xA9");
    // Characters are counted, not bytes: the string holds four bytes but three characters.
    EXPECT_EQ(field->getCharCount(), 3u);
    // The refused "c" was offered like the others, yet it never reached the string.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"insert:ab", "insert:c", "insert:\xC3\xA9"}));
}

TEST_F(TextFieldTTFTest, DeletionGivesTheBytesOfTheLastCharacter) {
    struct Case {
        const char* text;
        const char* rest;
        std::size_t bytes;
    };
    // The last characters take one to four bytes in UTF-8, so removing a fixed single byte would
    // leave a broken sequence behind.
    const Case cases[] = {
        {"a\xC3\xA9", "a", 2},                     // é
        {"x\xF0\x9F\x90\x9E", "x", 4},             // 🐞
        {"\xD0\x96", "", 2},                       // Ж
        {"ab", "a", 1},
        {"a\xE2\x82\xAC", "a", 3},                 // €
    };
    for (const Case& c : cases) {
        owner.calls.clear();
        field->setString(c.text);
        field->deleteBackward();
        EXPECT_EQ(field->getString(), c.rest) << c.text;
        // Exactly one call also shows that setString does not consult the delegate. The assertion
        // is fatal because the first entry is read below.
        ASSERT_EQ(owner.calls.size(), 1u);
        // Cuts the expected bytes off the end: "a\xE2\x82\xAC" has 4 bytes, and 4 - 3 = 1 is where
        // the deleted character starts.
        const std::string deleted = std::string(c.text).substr(std::string(c.text).size() - c.bytes);
        EXPECT_EQ(owner.calls[0], "delete:" + deleted + ":" + std::to_string(c.bytes));
    }
    owner.refuseDelete = true;
    field->setString("ab");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "ab");
    // Nothing to delete: the delegate is not asked.
    owner.calls.clear();
    field->setString("");
    field->deleteBackward();
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(TextFieldTTFTest, ReturnDetachesUnlessTheDelegateRefuses) {
    ASSERT_TRUE(field->attachWithIME());
    owner.refuseReturn = true;
    // A refused return is swallowed: the field stays attached and no line break enters the text.
    type("\n");
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_EQ(field->getString(), "");
    owner.refuseReturn = false;
    owner.calls.clear();
    // The input is split at the break: "ab" is offered first, then "\n" alone, then the field
    // detaches. "cd" is dropped without being offered.
    type("ab\ncd");
    EXPECT_EQ(field->getString(), "ab") << "the line break ends the input";
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"insert:ab", "insert:\n", "detach"}));
}

TEST_F(TextFieldTTFTest, WithoutDelegateEverythingIsAllowed) {
    field->setDelegate(nullptr);
    EXPECT_TRUE(field->attachWithIME());
    type("Hi");
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "H");
    type("\n");
    EXPECT_FALSE(field->isAttachedWithIME());
}

TEST_F(TextFieldTTFTest, DesktopKeysReachTheAttachedField) {
    ASSERT_TRUE(field->attachWithIME());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL text events carry UTF-8 in a fixed array inside the event, so the copy is bounded and
    // terminated by the array's size.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "K\xC3\xB6ln");
    PlatformEvents::getInstance()->handleEvent(text);
    SDL_Event backspace{};
    backspace.type = SDL_KEYDOWN;
    backspace.key.keysym.sym = SDLK_BACKSPACE;
    PlatformEvents::getInstance()->handleEvent(backspace);
    EXPECT_EQ(field->getString(), "K\xC3\xB6l");
    // Copying the backspace event keeps its SDL_KEYDOWN type, so only the key has to change.
    SDL_Event enter = backspace;
    enter.key.keysym.sym = SDLK_RETURN;
    PlatformEvents::getInstance()->handleEvent(enter);
    EXPECT_FALSE(field->isAttachedWithIME());
    // The return key ended the input without adding a line break to the text.
    EXPECT_EQ(field->getString(), "K\xC3\xB6l");
}
