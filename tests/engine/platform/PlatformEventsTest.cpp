/*
 * Feeds hand-built SDL events to PlatformEvents and checks what comes out at three recorders: a
 * touch delegate, a platform listener and a text field. Events go in either through SDL's queue,
 * with push() and then pollEvents(), or straight into handleEvent(), which skips the queue. The
 * fixture gives each test a 320 x 480 view, and the recorders keep their calls in order, so a test
 * can compare whole sequences. PlatformEvents and Director are singletons that outlive a test, so
 * TearDown has to detach what SetUp attached.
 */
#include "engine/platform/PlatformEventListener.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/TargetedTouchDelegate.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/text/IMEDelegate.h"
#include "engine/text/IMEDispatcher.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct TouchRecord {
    std::string phase;
    int id;
    Point view;
};

// Every call goes through record(), whose true result makes touchBegan claim the touch. The tests
// count on the later phases of that touch arriving here as well.
class TouchRecorder : public TargetedTouchDelegate {
public:
    bool touchBegan(Touch* t) override { return record("began", t); }
    void touchMoved(Touch* t) override { record("moved", t); }
    void touchEnded(Touch* t) override { record("ended", t); }
    void touchCancelled(Touch* t) override { record("cancelled", t); }
    std::vector<TouchRecord> touches;

private:
    bool record(const char* phase, Touch* t) {
        // Copies the id and position out instead of keeping the Touch pointer, so an earlier entry
        // still shows where the touch was in that phase.
        touches.push_back({phase, t->getID(), t->getLocationInView()});
        return true;
    }
};

class ListenerRecorder : public PlatformEventListener {
public:
    void onBackKey() override { events.push_back("back"); }
    void onFocusChanged(bool focused) override { events.push_back(focused ? "focus" : "blur"); }
    void onEnterBackground() override { events.push_back("background"); }
    void onEnterForeground() override { events.push_back("foreground"); }
    void onQuit() override { events.push_back("quit"); }
    std::vector<std::string> events;
};

// Agrees to every attach and detach, so the tests can switch between typing and not typing at
// will. The text is stored by its given length, without relying on a terminator.
class TextSink : public IMEDelegate {
public:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void insertText(const char* text, std::size_t length) override { inserted.emplace_back(text, length); }
    void deleteBackward() override { ++deletions; }
    std::vector<std::string> inserted;
    int deletions = 0;
};

// The which field is not a parameter: the one test that needs a mouse event emulated from a finger
// sets it on the result.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, unlike the pixels of mouse events: in the
// 320 x 480 frame, (0.5, 0.25) stands for (160, 120).
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL reports window changes under one event type, with the actual change in window.event.
SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class PlatformEventsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
        // Drops events left in the queue, so that the count returned by pollEvents() covers just
        // what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        GLView* view = GLView::create();
        view->setFrameSize(320, 480);
        Director::getInstance()->setOpenGLView(view);
        Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&touches, 0, true);
        events()->setListener(&listener);
    }
    // The recorders die with the fixture, so the listener pointer is cleared first; nothing the
    // resets cause can then reach it. The queue is flushed while the events subsystem is still up.
    void TearDown() override {
        events()->setListener(nullptr);
        events()->reset();
        Director::getInstance()->reset();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    static PlatformEvents* events() { return PlatformEvents::getInstance(); }
    // SDL copies the event into its queue, so the address of the parameter is enough. A result of
    // 0 would mean an event filter dropped it, a negative one an error. A failed ASSERT leaves
    // this helper but not the calling test.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

    TouchRecorder touches;
    ListenerRecorder listener;
};

} // namespace

// The mouse owns touch id 0, and fingers count from 1. The release must also take the touch off
// the active list.
TEST_F(PlatformEventsTest, MouseButtonBecomesTouchZeroInViewPixels) {
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    push(mouseMotion(30, 40));
    push(mouseButton(SDL_MOUSEBUTTONUP, 35, 45));
    EXPECT_EQ(events()->pollEvents(), 3);
    ASSERT_EQ(touches.touches.size(), 3u);
    EXPECT_EQ(touches.touches[0].phase, "began");
    EXPECT_EQ(touches.touches[0].view, Point(10, 20));
    EXPECT_EQ(touches.touches[1].phase, "moved");
    EXPECT_EQ(touches.touches[1].view, Point(30, 40));
    EXPECT_EQ(touches.touches[2].phase, "ended");
    EXPECT_EQ(touches.touches[2].view, Point(35, 45));
    for (const auto& t : touches.touches) EXPECT_EQ(t.id, 0);
    EXPECT_EQ(events()->activeTouchCount(), 0u);
}

TEST_F(PlatformEventsTest, MouseEventsThatAreNoTouchAreIgnored) {
    events()->handleEvent(mouseMotion(5, 5));                                   // no button down
    events()->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    events()->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 5, 5));                // up without down
    // A left press like those that start a touch in other tests; the which field alone marks it as
    // SDL's mouse copy of a finger.
    SDL_Event emulated = mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
    emulated.button.which = SDL_TOUCH_MOUSEID;                                  // the finger already counts
    events()->handleEvent(emulated);
    EXPECT_TRUE(touches.touches.empty());
}

// Finger 77 gets id 1 and 78 gets id 2. Lifting 77 frees id 1, which 79 then takes, so 78 and 79
// are the two touches still active at the end.
TEST_F(PlatformEventsTest, FingersGetTheirOwnIdsAndMapOntoTheFrame) {
    push(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    push(finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f));
    push(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
    push(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    push(finger(SDL_FINGERDOWN, 79, 1.0f, 1.0f));
    events()->pollEvents();
    ASSERT_EQ(touches.touches.size(), 5u);
    EXPECT_EQ(touches.touches[0].id, 1);
    EXPECT_EQ(touches.touches[0].view, Point(160, 120));
    EXPECT_EQ(touches.touches[1].id, 2);
    EXPECT_EQ(touches.touches[2].phase, "moved");
    EXPECT_EQ(touches.touches[2].view, Point(160, 240));
    EXPECT_EQ(touches.touches[3].phase, "ended");
    EXPECT_EQ(touches.touches[3].id, 1);
    // The freed id is taken again, as phones number their pointers.
    EXPECT_EQ(touches.touches[4].id, 1);
    EXPECT_EQ(touches.touches[4].view, Point(320, 480));
    EXPECT_EQ(events()->activeTouchCount(), 2u);
}

TEST_F(PlatformEventsTest, FocusLossCancelsTouchesInProgress) {
    events()->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    events()->handleEvent(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    events()->handleEvent(window(SDL_WINDOWEVENT_FOCUS_LOST));
    // Two began entries, from mouse and finger, then one cancel for each. The order of the two
    // cancels is left open, as their ids are not compared.
    ASSERT_EQ(touches.touches.size(), 4u);
    EXPECT_EQ(touches.touches[2].phase, "cancelled");
    EXPECT_EQ(touches.touches[3].phase, "cancelled");
    EXPECT_EQ(events()->activeTouchCount(), 0u);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"blur"}));
    // A release after the cancel is not a touch any more.
    events()->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_EQ(touches.touches.size(), 4u);
}

// Eleven events give seven entries. Escape, AC_BACK and the unattached Backspace each count as
// back, while the repeat and the letter add nothing. HIDDEN after MINIMIZED and EXPOSED after
// RESTORED add nothing either, because background and foreground are reported on a change of
// state.
TEST_F(PlatformEventsTest, BackKeyFocusMinimiseRestoreAndQuitReachTheListener) {
    push(key(SDLK_ESCAPE));
    push(key(SDLK_ESCAPE, true)); // auto-repeat is not a second press
    push(key(SDLK_AC_BACK));
    push(key(SDLK_BACKSPACE));    // no text field attached: the back key
    push(key(SDLK_a));
    push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    push(window(SDL_WINDOWEVENT_MINIMIZED));
    push(window(SDL_WINDOWEVENT_HIDDEN)); // still in the background
    push(window(SDL_WINDOWEVENT_RESTORED));
    push(window(SDL_WINDOWEVENT_EXPOSED)); // already in the foreground
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    events()->pollEvents();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"back", "back", "back", "focus", "background", "foreground", "quit"}));
    EXPECT_FALSE(events()->isInBackground());
}

TEST_F(PlatformEventsTest, TypingGoesToTheAttachedFieldOnly) {
    TextSink sink;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Three bytes of UTF-8 for two characters; they must reach the sink unchanged, in one
    // insertText call.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "h\xC3\xA9");
    events()->handleEvent(text); // nothing attached: dropped
    ASSERT_TRUE(sink.attachWithIME());
    events()->handleEvent(text);
    events()->handleEvent(key(SDLK_BACKSPACE));
    events()->handleEvent(key(SDLK_BACKSPACE, true)); // held Backspace keeps deleting
    // Return arrives as inserted text, a newline, whereas Escape goes past the field to the
    // listener.
    events()->handleEvent(key(SDLK_RETURN));
    events()->handleEvent(key(SDLK_ESCAPE));
    EXPECT_EQ(sink.inserted, (std::vector<std::string>{"h\xC3\xA9", "\n"}));
    EXPECT_EQ(sink.deletions, 2);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"back"})) << "Escape stays the back key while typing";
    EXPECT_TRUE(sink.detachWithIME());
    // With the field detached, Backspace is the back key again: the deletions stay at 2 and the
    // listener gets its second entry.
    events()->handleEvent(key(SDLK_BACKSPACE));
    EXPECT_EQ(sink.deletions, 2);
    EXPECT_EQ(listener.events.size(), 2u);
}

// Both recorders still exist here but are cut off, so an entry in either would show an event
// taking a path it should not have. TearDown repeats both calls, so they must bear being made
// twice.
TEST_F(PlatformEventsTest, WithoutAViewOrListenerEventsAreDropped) {
    Director::getInstance()->reset();
    events()->setListener(nullptr);
    events()->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));
    events()->handleEvent(key(SDLK_ESCAPE));
    events()->handleEvent(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(touches.touches.empty());
    EXPECT_TRUE(listener.events.empty());
}
