/*
 * Checks who hears of a touch, in which order, and what happens when delegates come and go in the
 * middle of a dispatch. Handlers write their calls into one shared log, and most tests compare
 * that log with the exact expected sequence. A touch is offered in began by rising priority
 * number; a handler that answers true has claimed it and gets its later phases, and if it also
 * swallows, handlers behind it are not asked. Hooks on the handlers change the dispatcher from
 * inside a call, where removal counts at once and addition waits until the dispatch is over.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Retained.h"
#include "engine/scene/Director.h"
#include "engine/scene/TargetedTouchDelegate.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Strings = std::vector<std::string>;

// A delegate that writes "<name>.<phase>#<touch id>" into a shared log and claims the touches
// its predicate accepts. Hooks let a test act from inside a call.
class Handler : public Object, public TargetedTouchDelegate {
public:
    static Handler* create(std::string name, Strings* log, bool claims = true) {
        auto* h = new Handler();
        h->m_name = std::move(name);
        h->m_log = log;
        // A fixed answer for every touch; tests replace claim when the answer should depend on the
        // touch. It is called without a check, so it must not be left empty.
        h->claim = [claims](Touch*) { return claims; };
        h->autorelease();
        return h;
    }

    // The order is log, hook, answer. A handler whose hook removes it from the dispatcher
    // therefore still returns its claim afterwards.
    bool touchBegan(Touch* t) override {
        note("began", t);
        if (onBegan) onBegan(t);
        return claim(t);
    }
    void touchMoved(Touch* t) override {
        note("moved", t);
        if (onMoved) onMoved(t);
    }
    void touchEnded(Touch* t) override { note("ended", t); }
    void touchCancelled(Touch* t) override { note("cancelled", t); }

    std::function<bool(Touch*)> claim;
    std::function<void(Touch*)> onBegan;
    std::function<void(Touch*)> onMoved;

private:
    void note(const char* phase, Touch* t) { m_log->push_back(m_name + "." + phase + "#" + std::to_string(t->getID())); }

    std::string m_name;
    // Borrowed: the log must outlive the handler's last call.
    Strings* m_log = nullptr;
};

class TouchFixture : public ::testing::Test {
protected:
    void SetUp() override { m_dispatcher = TouchDispatcher::create(); }
    void TearDown() override {
        m_dispatcher->removeAllDelegates();
        // Members are destroyed in reverse order, which would end log before the dispatcher.
        // Letting go of the dispatcher here, then draining the pool, releases handlers and touches
        // while the log still exists.
        m_dispatcher.reset();
        AutoreleasePool::current()->drain();
    }

    Touch* touch(int id, float x = 0, float y = 0) {
        Touch* t = Touch::create();
        t->setTouchInfo(id, x, y);
        return t;
    }
    // The returned pointer is not retained for the caller. The pool and the registration keep the
    // handler alive, so a test that drains the pool depends on the registration alone.
    Handler* handler(const std::string& name, int priority, bool swallows, bool claims = true) {
        Handler* h = Handler::create(name, &log, claims);
        m_dispatcher->addTargetedDelegate(h, priority, swallows);
        return h;
    }
    // One touch through began, moved and ended.
    void tap(Touch* t) {
        m_dispatcher->touchesBegan({t});
        m_dispatcher->touchesMoved({t});
        m_dispatcher->touchesEnded({t});
    }

    Retained<TouchDispatcher> m_dispatcher;
    Strings log;
};

struct HandlerSetup {
    const char* name;
    int priority;
    bool swallows;
    bool claims;
};

struct DispatchCase {
    // Becomes part of the test's name, so gtest needs it to be unique and made of letters, digits
    // and underscores.
    const char* title;
    std::vector<HandlerSetup> handlers; // in order of registration
    Strings expected;            // the log of one touch's began, moved and ended
};

// The fixture already derives from Test, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PriorityAndSwallowing : public TouchFixture, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(PriorityAndSwallowing, WhoGetsWhat) {
    for (const HandlerSetup& s : GetParam().handlers) handler(s.name, s.priority, s.swallows, s.claims);
    tap(touch(1));
    EXPECT_EQ(log, GetParam().expected);
}

// Swallowing matters only together with a claim: in RefusedTouchGoesOn, A would swallow but
// answers false, so B is asked. In ScrollViewAboveButtons the scroll handler has the smallest int
// and comes first. It claims without swallowing, so the button at -128 claims too and swallows,
// and the layer at 0 hears nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, PriorityAndSwallowing,
    ::testing::Values(
        DispatchCase{"LowestNumberFirstAndSwallowed",
                     {{"A", 10, true, true}, {"B", -5, true, true}},
                     {"B.began#1", "B.moved#1", "B.ended#1"}},
        DispatchCase{"RefusedTouchGoesOn",
                     {{"A", 0, true, false}, {"B", 1, true, true}},
                     {"A.began#1", "B.began#1", "B.moved#1", "B.ended#1"}},
        DispatchCase{"NonSwallowingClaimerLetsTheNextClaimToo",
                     {{"C", 2, true, true}, {"B", 1, true, true}, {"A", 0, false, true}},
                     {"A.began#1", "B.began#1", "A.moved#1", "B.moved#1", "A.ended#1", "B.ended#1"}},
        DispatchCase{"EqualPrioritiesInRegistrationOrder",
                     {{"A", 3, true, false}, {"B", 3, true, true}, {"C", 3, true, true}},
                     {"A.began#1", "B.began#1", "B.moved#1", "B.ended#1"}},
        DispatchCase{"NobodyClaims", {{"A", 0, false, false}, {"B", 0, true, false}}, {"A.began#1", "B.began#1"}},
        DispatchCase{"ScrollViewAboveButtons",
                     {{"Button", -128, true, true}, {"Scroll", INT_MIN, false, true}, {"Layer", 0, true, true}},
                     {"Scroll.began#1", "Button.began#1", "Scroll.moved#1", "Button.moved#1", "Scroll.ended#1",
                      "Button.ended#1"}}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.title); });

TEST_F(TouchFixture, SeveralTouchesAtOnceAreIndependent) {
    Handler* a = handler("A", 0, true);
    // A takes touch 1 and swallows it, so B is not asked about that one. Touch 2 is refused by A
    // and goes on to B.
    a->claim = [](Touch* t) { return t->getID() == 1; };
    handler("B", 1, true);
    Touch* t1 = touch(1);
    Touch* t2 = touch(2);
    m_dispatcher->touchesBegan({t1, t2});
    m_dispatcher->touchesMoved({t1, t2});
    // Ending touch 2 must leave A's claim on touch 1 alone, which the next two calls show.
    m_dispatcher->touchesEnded({t2});
    m_dispatcher->touchesMoved({t1});
    m_dispatcher->touchesEnded({t1});
    m_dispatcher->touchesMoved({t1, t2}); // both over: nobody hears of them
    EXPECT_EQ(log, Strings({"A.began#1", "A.began#2", "B.began#2", "A.moved#1", "B.moved#2", "B.ended#2", "A.moved#1",
                            "A.ended#1"}));
}

TEST_F(TouchFixture, CancelledGoesOnlyToTheClaimer) {
    handler("A", 0, false, false);
    handler("B", 1, true);
    handler("C", 2, true);
    Touch* t = touch(4);
    m_dispatcher->touchesBegan({t});
    // Cancelling ends the claim just as ended does, so the two calls after it reach nobody. A had
    // refused the touch, and C was not asked because B swallowed it.
    m_dispatcher->touchesCancelled({t});
    m_dispatcher->touchesMoved({t});
    m_dispatcher->touchesEnded({t});
    EXPECT_EQ(log, Strings({"A.began#4", "B.began#4", "B.cancelled#4"}));
}

TEST_F(TouchFixture, RemovalDuringBeganStopsCallsAtOnce) {
    Handler* a = handler("A", 0, false, false);
    Handler* b = handler("B", 1, true);
    handler("C", 2, true);
    // B is removed before its turn for touch 1 and must be skipped at once, so C is asked and
    // claims. The hook runs again for touch 2, when B is already gone; that second removal has to
    // be harmless.
    a->onBegan = [this, b](Touch*) { m_dispatcher->removeDelegate(b); };
    Touch* t = touch(1);
    m_dispatcher->touchesBegan({t, touch(2)});
    m_dispatcher->touchesEnded({t});
    EXPECT_EQ(log, Strings({"A.began#1", "C.began#1", "A.began#2", "C.began#2", "C.ended#1"}));
    EXPECT_FALSE(m_dispatcher->isRegistered(b));
}

TEST_F(TouchFixture, HandlerRemovingItselfWhileClaimingGetsNoMore) {
    Handler* a = handler("A", 0, true);
    handler("B", 1, true);
    a->onBegan = [this, a](Touch*) { m_dispatcher->removeDelegate(a); };
    tap(touch(1));
    // A answered true but had left: its claim is void, so B is asked and gets the touch.
    EXPECT_EQ(log, Strings({"A.began#1", "B.began#1", "B.moved#1", "B.ended#1"}));
}

TEST_F(TouchFixture, DelegateRemovedInItsOwnCallSurvivesTheCall) {
    const long before = Object::liveObjectCount();
    Handler* a = handler("A", 0, true);
    bool stillAlive = false;
    // The running lambda is stored inside the handler. If removeDelegate freed the handler on the
    // spot, the lambda's captures would go with it before the next line reads them.
    a->onMoved = [this, a, &stillAlive](Touch*) {
        m_dispatcher->removeDelegate(a);
        stillAlive = a->retainCount() > 0; // ASan would report a use after free here
    };
    AutoreleasePool::current()->drain(); // the dispatcher holds the only reference now
    EXPECT_EQ(a->retainCount(), 1u);
    Touch* t = touch(1);
    Retained<Touch> keep(t);
    m_dispatcher->touchesBegan({t});
    m_dispatcher->touchesMoved({t});
    EXPECT_TRUE(stillAlive);
    // The claim went with the registration, so no ended call follows in the log.
    m_dispatcher->touchesEnded({t});
    EXPECT_EQ(log, Strings({"A.began#1", "A.moved#1"}));
    // The touch has to be released as well, or it would still be alive at the final count.
    keep.reset();
    AutoreleasePool::current()->drain();
    EXPECT_EQ(Object::liveObjectCount(), before); // the handler went once its registration ended
}

TEST_F(TouchFixture, AdditionDuringDispatchTakesEffectAfterIt) {
    Handler* a = handler("A", 0, false, false);
    Handler* d = Handler::create("D", &log);
    // The hook runs once per touch and so asks for D twice within one dispatch. D's priority of
    // -10 would put it ahead of A, yet A still hears touch 2 and D does not, because the addition
    // waits for the whole call to finish.
    a->onBegan = [this, d](Touch*) { m_dispatcher->addTargetedDelegate(d, -10, true); };
    m_dispatcher->touchesBegan({touch(1), touch(2)});
    EXPECT_EQ(log, Strings({"A.began#1", "A.began#2"}));
    a->onBegan = nullptr;
    log.clear();
    // D is now in front, claims the touch and swallows it, so A is missing from the log.
    tap(touch(3));
    EXPECT_EQ(log, Strings({"D.began#3", "D.moved#3", "D.ended#3"}));
}

TEST_F(TouchFixture, RegistrationRetainsObjectDelegatesAndIgnoresDuplicates) {
    Handler* a = Handler::create("A", &log);
    // The pool holds a reference too, so the test compares against this starting count instead of
    // a fixed number.
    const unsigned base = a->retainCount();
    m_dispatcher->addTargetedDelegate(a, 0, true);
    EXPECT_EQ(a->retainCount(), base + 1);
    m_dispatcher->addTargetedDelegate(a, 5, false); // already there: ignored
    EXPECT_EQ(a->retainCount(), base + 1);
    tap(touch(1));
    EXPECT_EQ(log, Strings({"A.began#1", "A.moved#1", "A.ended#1"}));
    // One removal brings the count back to the start, so the second registration left no extra
    // reference behind.
    m_dispatcher->removeDelegate(a);
    EXPECT_EQ(a->retainCount(), base);
    EXPECT_FALSE(m_dispatcher->isRegistered(a));
}

TEST_F(TouchFixture, PlainDelegatesWork) {
    // Not an Object, so there is no reference count to keep it alive. It overrides two methods;
    // the moved call that tap sends goes to the base class.
    struct Plain : TargetedTouchDelegate {
        int began = 0, ended = 0;
        bool touchBegan(Touch*) override { return ++began > 0; }
        void touchEnded(Touch*) override { ++ended; }
    } plain;
    m_dispatcher->addTargetedDelegate(&plain, 0, true);
    tap(touch(1));
    // Needed before the test body ends: plain lives on the stack and is gone by the time TearDown
    // clears the dispatcher.
    m_dispatcher->removeDelegate(&plain);
    tap(touch(2));
    EXPECT_EQ(plain.began, 1);
    EXPECT_EQ(plain.ended, 1);
}

TEST_F(TouchFixture, SetPriorityReorders) {
    handler("A", 0, true);
    Handler* b = handler("B", 5, true);
    // Moves B from 5 to -1, ahead of A at 0. B then swallows the touch that A would have taken.
    m_dispatcher->setPriority(-1, b);
    tap(touch(1));
    EXPECT_EQ(log, Strings({"B.began#1", "B.moved#1", "B.ended#1"}));
}

TEST_F(TouchFixture, DispatchCanBeSwitchedOff) {
    handler("A", 0, true);
    Touch* t = touch(1);
    m_dispatcher->touchesBegan({t});
    m_dispatcher->setDispatchEvents(false);
    EXPECT_FALSE(m_dispatcher->isDispatchEvents());
    m_dispatcher->touchesMoved({t});
    m_dispatcher->touchesEnded({t}); // forgotten without a call
    // Touches that begin while dispatch is off are not offered to anyone, and they are not
    // delivered later when it is switched on again.
    m_dispatcher->touchesBegan({touch(2)});
    m_dispatcher->setDispatchEvents(true);
    // The touch ended while dispatch was off and its claim was dropped then, so A hears no more of
    // it. Touch 3 shows that A itself is still registered.
    m_dispatcher->touchesMoved({t});
    tap(touch(3));
    EXPECT_EQ(log, Strings({"A.began#1", "A.began#3", "A.moved#3", "A.ended#3"}));
}

TEST_F(TouchFixture, RemoveAllDelegatesDuringDispatch) {
    Handler* a = handler("A", 0, false);
    handler("B", 1, true);
    // A answers true after this, but it is no longer registered, so the claim does not count. B
    // loses its turn in the same dispatch, and the moved and ended calls find nobody.
    a->onBegan = [this](Touch*) { m_dispatcher->removeAllDelegates(); };
    tap(touch(1));
    EXPECT_EQ(log, Strings({"A.began#1"}));
}

TEST(TouchLocations, KeepsStartPreviousAndCurrentLocations) {
    AutoreleasePoolScope scope;
    Touch* t = Touch::create();
    t->setTouchInfo(3, 10, 20);
    EXPECT_EQ(t->getID(), 3);
    EXPECT_EQ(t->getStartLocationInView(), Point(10, 20));
    EXPECT_EQ(t->getPreviousLocationInView(), Point(10, 20));
    // The first call set start, previous and current alike. From then on the current point becomes
    // the previous one: after these two calls the previous is (15, 22), the current (18, 30), and
    // the start is still (10, 20). The delta in x is 18 - 15 = 3; in y the view moved 30 - 22 = 8
    // down, which is -8 in GL.
    t->setTouchInfo(3, 15, 22);
    t->setTouchInfo(3, 18, 30);
    EXPECT_EQ(t->getLocationInView(), Point(18, 30));
    EXPECT_EQ(t->getPreviousLocationInView(), Point(15, 22));
    EXPECT_EQ(t->getStartLocationInView(), Point(10, 20));
    Director* director = Director::getInstance();
    // Both sides go through the same director conversion, so the check does not depend on a
    // particular view size.
    EXPECT_EQ(t->getLocation(), director->convertToGL(Point(18, 30)));
    EXPECT_EQ(t->getStartLocation(), director->convertToGL(Point(10, 20)));
    // View y grows downwards, GL y upwards.
    EXPECT_EQ(t->getDelta(), Point(3, -8));
}

} // namespace
