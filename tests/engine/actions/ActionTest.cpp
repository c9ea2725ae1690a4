/*
 * Runs interval, instant, repeating and eased actions on a node with chosen frame lengths and
 * compares the node's state with values worked out by hand. The usual rhythm is runAction, one
 * step that only applies the start, and then steps whose lengths add up to the elapsed time.
 * Callbacks go to a Recorder, whose log keeps their order and whose xs keep the watched node's x
 * at each call. The parameterised tests send their tables of cases through one helper that wraps a
 * move in an easing.
 */
#include "ActionTestSupport.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/scene/NodeRGBA.h"

#include <cmath>
#include <functional>

using namespace engine;
using actiontest::ActionFixture;
using actiontest::Recorder;

namespace {

using Strings = std::vector<std::string>;

enum class Easing { None, In, Out, InOut };

// With None the action comes back unwrapped, so eased and plain cases can share one test body. The
// rate is then ignored.
ActionInterval* eased(ActionInterval* action, Easing easing, float rate) {
    switch (easing) {
    case Easing::None: return action;
    case Easing::In: return EaseIn::create(action, rate);
    case Easing::Out: return EaseOut::create(action, rate);
    case Easing::InOut: return EaseInOut::create(action, rate);
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Timing of interval actions

TEST_F(ActionFixture, FirstStepShowsTheStartWhateverItsLength) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0f, Point(100, 0)));
    step(0.5f); // the frame in which the action was started: it must not jump ahead
    EXPECT_EQ(node->getPositionX(), 0.0f);
    // Time counts from here: 0.25 s of 1 s gives x 25. Had the first step counted as well, x would
    // already be 75.
    step(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);
    step(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
}

TEST_F(ActionFixture, DelayEndsOnTheExpectedFrameAtSixtyHertz) {
    // The start step plus 90 steps of 1/60 s (which add up to a hair under 1.5 in floats).
    Node* node = addNode();
    Recorder* rec = Recorder::create();
    node->runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create(rec, callfunc_selector(Recorder::first)), nullptr));
    int updates = 0;
    // The limit turns a callback that never fires into a failed count instead of an endless loop.
    while (rec->log.empty() && updates < 200) {
        step(1.0f / 60);
        ++updates;
    }
    // One start step plus 90 counted ones. Because the sum falls just short of 1.5, comparing it
    // strictly with the duration would take a further frame and give 92.
    EXPECT_EQ(updates, 91);

    Recorder* rec2 = Recorder::create();
    node->runAction(Sequence::create(DelayTime::create(1), CallFunc::create(rec2, callfunc_selector(Recorder::first)), nullptr));
    for (updates = 0; rec2->log.empty() && updates < 200; ++updates) step(0.01f); // 0.01f is a bit below 0.01
    // The same count at another step size: the start step plus 100 steps of 0.01 for a delay of
    // one second.
    EXPECT_EQ(updates, 101);
}

struct MoveCase {
    const char* name;
    // Chooses between a move to a fixed target and a move by an offset, which differ in the exact
    // end point they owe.
    bool absolute;
    Easing easing;
    float rate;
};

// The fixture is not itself parameterised, so the parameter interface is mixed in beside it.
class MoveEndsExactly : public ActionFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveEndsExactly, AcrossUnevenFrames) {
    const MoveCase& c = GetParam();
    // Values for which start + (target - start) does not round back to target in floats.
    const Point start(-3.269926071166992f, -2.039273262023926f);
    const Point target(48.798763275146484f, -0.20007775723934174f);
    // Guards the test data. If the sum did round back to the target, a MoveTo that merely adds its
    // offset would pass unnoticed.
    ASSERT_NE(start + (target - start), target);
    Node* node = addNode();
    node->setPosition(start);
    // The two branches have different pointer types. The cast gives them the common type that
    // eased takes.
    ActionInterval* move = c.absolute ? static_cast<ActionInterval*>(MoveTo::create(0.7f, target))
                                      : MoveBy::create(0.7f, target - start);
    node->runAction(eased(move, c.easing, c.rate));
    // After the uncounted first frame, the list runs through once and starts again. The
    // seventeenth step brings the elapsed time to about 0.7054, past the 0.7 s of the move, so the
    // last frame overshoots and must be cut off at the end.
    const float frames[] = {0.016f, 0.033f, 0.007f, 0.1f, 0.016f, 0.05f, 0.0167f, 0.2f, 0.013f, 0.031f};
    float x = node->getPositionX();
    for (int i = 0; node->numberOfRunningActions() > 0; ++i) {
        ASSERT_LT(i, 200) << "the move never ended";
        step(frames[i % 10]);
        // Every easing used here moves forward only.
        EXPECT_GE(node->getPositionX(), x);
        x = node->getPositionX();
    }
    // MoveTo owes the target itself, to the last bit. MoveBy owes the start plus its offset, which
    // in floats is a slightly different point.
    const Point expected = c.absolute ? target : start + (target - start);
    EXPECT_EQ(node->getPosition(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveEndsExactly,
    ::testing::Values(MoveCase{"MoveTo", true, Easing::None, 1}, MoveCase{"MoveBy", false, Easing::None, 1},
                      MoveCase{"MoveToEaseIn", true, Easing::In, 2}, MoveCase{"MoveByEaseIn", false, Easing::In, 3},
                      MoveCase{"MoveToEaseOut", true, Easing::Out, 2}, MoveCase{"MoveByEaseOut", false, Easing::Out, 2.5f},
                      MoveCase{"MoveToEaseInOut", true, Easing::InOut, 2}, MoveCase{"MoveByEaseInOut", false, Easing::InOut, 4}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

struct EaseCase {
    const char* name;
    Easing easing;
    float rate;
    float at;       // fraction of the duration
    float expected; // fraction of the way
};

class EaseCurve : public ActionFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseCurve, BendsTime) {
    const EaseCase& c = GetParam();
    Node* node = addNode();
    // One second and 1000 units, so a step of c.at seconds is that fraction of the time and x /
    // 1000 is the fraction of the way.
    node->runAction(eased(MoveBy::create(1.0f, Point(1000, 0)), c.easing, c.rate));
    step(0); // the start
    step(c.at);
    EXPECT_NEAR(node->getPositionX() / 1000, c.expected, 1e-5);
}

// EaseIn raises the time fraction to the rate: 0.5 gives 0.25 at rate 2 and 0.125 at rate 3.
// EaseOut takes the root: 0.25 gives 0.5. EaseInOut does this for each half: 0.25 gives half of
// 0.5 squared, 0.125, and 0.75 gives the mirror image, 0.875.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseCurve,
    ::testing::Values(EaseCase{"InHalf", Easing::In, 2, 0.5f, 0.25f}, EaseCase{"InRate3", Easing::In, 3, 0.5f, 0.125f},
                      EaseCase{"OutHalf", Easing::Out, 2, 0.25f, 0.5f},
                      EaseCase{"InOutQuarter", Easing::InOut, 2, 0.25f, 0.125f},
                      EaseCase{"InOutHalf", Easing::InOut, 2, 0.5f, 0.5f},
                      EaseCase{"InOutThreeQuarters", Easing::InOut, 2, 0.75f, 0.875f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

TEST_F(ActionFixture, EaseRefusesBadInput) {
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(EaseOut::create(MoveBy::create(1, Point(1, 0)), 0), nullptr);
    EXPECT_EQ(EaseInOut::create(MoveBy::create(1, Point(1, 0)), -1), nullptr);
    EXPECT_EQ(MoveBy::create(-1, Point(1, 0)), nullptr);
    // NaN compares false with everything, so a check for a duration below zero would not catch it.
    EXPECT_EQ(DelayTime::create(std::nanf("")), nullptr);
}

TEST_F(ActionFixture, ZeroDurationIntervalLandsOnFirstStep) {
    Node* node = addNode();
    // Here the first step cannot just show the start: no time is left to play, so it goes straight
    // to the target and the action ends.
    node->runAction(MoveTo::create(0, Point(5, 6)));
    step(0.016f);
    EXPECT_EQ(node->getPosition(), Point(5, 6));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, ScaleAndRotateReachTheirEnds) {
    Node* node = addNode();
    node->setScale(0.3f);
    node->setRotation(350);
    node->runAction(ScaleTo::create(0.5f, 1.7f, 0.9f));
    node->runAction(RotateTo::create(0.5f, 10)); // the short way: through 360
    step(0);
    step(0.25f);
    // From 350 to 10 the short way is 20 degrees forward, so half of the time gives 360. The long
    // way would give 180.
    EXPECT_FLOAT_EQ(node->getRotation(), 360.0f);
    steps(3, 0.1f);
    EXPECT_EQ(node->getScaleX(), 1.7f);
    EXPECT_EQ(node->getScaleY(), 0.9f);
    // Only the direction matters: whether the node stores 370 or 10, the remainder is 10.
    EXPECT_FLOAT_EQ(std::fmod(node->getRotation(), 360.0f), 10.0f);

    Node* other = addNode();
    other->setScale(2);
    other->setRotation(10);
    other->runAction(ScaleBy::create(0.2f, 3, 0.5f));
    other->runAction(RotateBy::create(0.2f, -100));
    // The first of these steps is the start and the other two fill the 0.2 s. Scale factors
    // multiply, 2 * 3 = 6 and 2 * 0.5 = 1, while the rotation adds, 10 - 100 = -90.
    steps(3, 0.1f);
    EXPECT_FLOAT_EQ(other->getScaleX(), 6.0f);
    EXPECT_FLOAT_EQ(other->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(other->getRotation(), -90.0f);
}

// ---------------------------------------------------------------------------------------------
// Sequences

TEST_F(ActionFixture, SequenceRunsCallbackBetweenMovesAtTheRightMoment) {
    Node* node = addNode();
    Recorder* rec = Recorder::create();
    rec->watched = node;
    node->runAction(Sequence::create(MoveBy::create(1, Point(10, 0)), CallFunc::create(rec, callfunc_selector(Recorder::first)),
                                     MoveBy::create(1, Point(0, 10)), CallFunc::create(rec, callfunc_selector(Recorder::second)),
                                     nullptr));
    step(0.1f); // start
    steps(4, 0.2f); // elapsed 0.8
    EXPECT_TRUE(rec->log.empty());
    // Of this frame, 0.2 finishes the first move and 0.1 is passed on to the second, so y is
    // already 1 when the frame ends.
    step(0.3f); // elapsed 1.1: the frame straddles the end of the first move
    // Asserted rather than expected, because the next line reads the first recorded x and needs it
    // to exist.
    ASSERT_EQ(rec->log, Strings({"first"}));
    EXPECT_EQ(rec->xs[0], 10.0f); // the first move had its final update before the call
    EXPECT_EQ(node->getPositionX(), 10.0f);
    EXPECT_NEAR(node->getPositionY(), 1.0f, 1e-4); // and the second got its share of the frame
    steps(4, 0.2f); // elapsed 1.9
    EXPECT_EQ(rec->log.size(), 1u);
    step(0.2f);
    EXPECT_EQ(rec->log, Strings({"first", "second"}));
    EXPECT_EQ(node->getPosition(), Point(10, 10));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, SequenceWithInstantsAtTheEnds) {
    Node* node = addNode();
    Recorder* rec = Recorder::create();
    rec->watched = node;
    node->runAction(Sequence::create(CallFunc::create(rec, callfunc_selector(Recorder::first)), DelayTime::create(0.5f),
                                     CallFunc::create(rec, callfunc_selector(Recorder::second)), nullptr));
    step(0.016f);
    EXPECT_EQ(rec->log, Strings({"first"})); // on the very first step
    // Adds 0.45 to the elapsed time, just short of the delay, so the second callback must still be
    // waiting.
    steps(3, 0.15f);
    EXPECT_EQ(rec->log, Strings({"first"}));
    step(0.06f); // elapsed 0.51
    EXPECT_EQ(rec->log, Strings({"first", "second"}));
    steps(3, 0.1f);
    EXPECT_EQ(rec->log.size(), 2u); // each once

    // Nothing but instants: all on the first step, in order.
    Recorder* rec2 = Recorder::create();
    node->runAction(Sequence::create(CallFunc::create(rec2, callfunc_selector(Recorder::second)), Hide::create(),
                                     CallFuncN::create(rec2, callfuncN_selector(Recorder::withNode)),
                                     CallFunc::create(rec2, callfunc_selector(Recorder::first)), nullptr));
    step(0.016f);
    EXPECT_EQ(rec2->log, Strings({"second", "node", "first"}));
    EXPECT_FALSE(node->isVisible());
    // Only the callback that receives its node adds an entry here. The two plain ones leave no
    // trace in nodes.
    EXPECT_EQ(rec2->nodes, std::vector<Node*>({node}));
}

TEST_F(ActionFixture, SequenceFromArrayAndRefusals) {
    Node* node = addNode();
    Array* parts = Array::create();
    parts->addObject(MoveBy::create(0.2f, Point(1, 0)));
    parts->addObject(MoveBy::create(0.2f, Point(0, 1)));
    parts->addObject(MoveBy::create(0.2f, Point(1, 0)));
    Sequence* seq = Sequence::create(parts);
    ASSERT_NE(seq, nullptr);
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.6f);
    node->runAction(seq);
    step(0);
    // Seven steps make 0.7 s against a total of 0.6 s, so all three parts finish and their offsets
    // add up to (2, 1).
    steps(7, 0.1f);
    EXPECT_EQ(node->getPosition(), Point(2, 1));

    EXPECT_EQ(Sequence::create(Array::create()), nullptr);
    Array* mixed = Array::create();
    mixed->addObject(MoveBy::create(1, Point(1, 0)));
    // A node is no action that could be run in time. The whole sequence is refused rather than
    // built without this part.
    mixed->addObject(Node::create());
    EXPECT_EQ(Sequence::create(mixed), nullptr);
    // A bare nullptr would fit both the array and the argument list form. The cast picks the list,
    // which is then empty from its first argument on.
    EXPECT_EQ(Sequence::create(static_cast<FiniteTimeAction*>(nullptr)), nullptr);
    EXPECT_EQ(Sequence::createWithTwoActions(MoveBy::create(1, Point()), nullptr), nullptr);

    Sequence* single = Sequence::create(MoveBy::create(0.3f, Point(3, 0)), nullptr);
    ASSERT_NE(single, nullptr);
    EXPECT_FLOAT_EQ(single->getDuration(), 0.3f);
}

// ---------------------------------------------------------------------------------------------
// Repeats

TEST_F(ActionFixture, RepeatForeverKeepsItsRhythmAtAFixedStep) {
    Node* node = addNode();
    Recorder* rec = Recorder::create();
    rec->watched = node;
    // One run: 0.25 s to the right, then a call. At 0.1 s per frame runs end mid-frame.
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.25f, Point(10, 0)),
                                                           CallFunc::create(rec, callfunc_selector(Recorder::first)),
                                                           nullptr)));
    step(0.1f); // start
    // The time left over at the end of a run has to go into the next one. If it were dropped, each
    // run would take 0.3 s and only 33 calls would fit. The partial run adds 0.15 / 0.25 of 10, so
    // x is 390 + 6 = 396.
    steps(99, 0.1f); // 9.9 s: 39 runs and 0.15 s of the 40th
    EXPECT_EQ(rec->log.size(), 39u);
    for (float x : rec->xs) EXPECT_EQ(std::fmod(x, 10.0f), 0.0f) << x; // each call at the end of a run
    EXPECT_NEAR(node->getPositionX(), 396.0f, 1e-2);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    // A frame longer than several runs performs all of them (runs end at 10, 10.25, 10.5, 10.75).
    step(1.0f);
    // The elapsed time is now 10.9 s, which makes 43 full runs and again 0.15 s of the next: 430 +
    // 6 = 436.
    EXPECT_EQ(rec->log.size(), 43u);
    EXPECT_NEAR(node->getPositionX(), 436.0f, 1e-2);
}

TEST_F(ActionFixture, RepeatRunsEveryTimeAndEndsExactly) {
    Node* node = addNode();
    Recorder* rec = Recorder::create();
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.3f, Point(1, 0)),
                                                    CallFunc::create(rec, callfunc_selector(Recorder::first)), nullptr),
                                   4));
    step(0);
    // One run of 0.3 s is complete and the second has had 0.2 s, so there is a single call so far.
    step(0.5f); // one and a bit
    EXPECT_EQ(rec->log.size(), 1u);
    step(10); // far past the end: the remaining three runs all complete
    EXPECT_EQ(rec->log.size(), 4u);
    EXPECT_EQ(node->getPosition(), Point(4, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    Recorder* none = Recorder::create();
    // Zero repetitions are accepted, unlike a missing action: nothing is called, and the action is
    // over after one step.
    node->runAction(Repeat::create(CallFunc::create(none, callfunc_selector(Recorder::first)), 0));
    step(0.1f);
    EXPECT_TRUE(none->log.empty());
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, RepeatForeverOfAnInstantRunsOncePerFrame) {
    Node* node = addNode();
    Recorder* rec = Recorder::create();
    // A run of zero length uses up no time, so trying to fill the frame with runs would never
    // finish. One run per step is the limit, and the first step counts too.
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create(rec, callfunc_selector(Recorder::first)), nullptr)));
    steps(5, 0.1f);
    EXPECT_EQ(rec->log.size(), 5u);
}

// ---------------------------------------------------------------------------------------------
// Fades and visibility

TEST_F(ActionFixture, FadeOutAndInOnAnRGBANode) {
    NodeRGBA* node = NodeRGBA::create();
    m_root->addChild(node);
    node->runAction(FadeOut::create(1));
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        step(0.25f);
        seen.push_back(node->getOpacity());
    }
    // A quarter of the way the opacity is 191.25, then 127.5 and 63.75. Rounding to nearest gives
    // 191, 128 and 64, where cutting off the fraction would give 127 and 63.
    EXPECT_EQ(seen, std::vector<int>({255, 191, 128, 64, 0}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    node->runAction(FadeIn::create(0.5f));
    step(0);
    EXPECT_EQ(node->getOpacity(), 0);
    steps(2, 0.25f);
    EXPECT_EQ(node->getOpacity(), 255);

    // FadeTo starts from the opacity the node has at that moment, so half way from 200 to 100 is
    // 150.
    node->setOpacity(200);
    node->runAction(FadeTo::create(0.4f, 100));
    step(0);
    step(0.2f);
    EXPECT_EQ(node->getOpacity(), 150);
    step(0.2f);
    EXPECT_EQ(node->getOpacity(), 100);
}

TEST_F(ActionFixture, FadeOnANodeWithoutOpacityDoesNothing) {
    Node* node = addNode();
    node->runAction(FadeOut::create(0.2f));
    // The fade still takes its time and ends normally, although the node has no opacity to change.
    steps(4, 0.1f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionFixture, EasedFadeBlinkLoopOfADot) {
    // A forever blink as the game's dots do it: (fade out, fade in) eased in.
    NodeRGBA* node = NodeRGBA::create();
    m_root->addChild(node);
    FadeOut* out = FadeOut::create(0.1f);
    node->runAction(RepeatForever::create(EaseIn::create(Sequence::create(out, out->reverse(), nullptr), 2)));
    step(0);
    EXPECT_EQ(node->getOpacity(), 255);
    steps(100, 0.01f);                 // 5 loops of 0.2 s
    EXPECT_GE(node->getOpacity(), 254); // back to opaque at the end of a loop
    // Easing squares the time fraction, so the square root of one half becomes 0.5. That is the
    // seam between fading out and fading in, where the opacity is lowest.
    step(0.2f * std::sqrt(0.5f));       // eased half way: fully transparent
    EXPECT_LE(node->getOpacity(), 3);
}

TEST_F(ActionFixture, BlinkVisibilityPattern) {
    Node* node = addNode();
    node->runAction(Blink::create(1, 2));
    std::string pattern;
    step(0);
    pattern += node->isVisible() ? 'V' : 'H';
    for (int i = 0; i < 8; ++i) {
        step(0.125f);
        pattern += node->isVisible() ? 'V' : 'H';
    }
    // Each of the two blinks lasts 0.5 s, hidden for the first half and shown for the second. The
    // samples at 0 and 0.125 are hidden, those at 0.25 and 0.375 shown, and so on. The ninth falls
    // on the very end, where the visibility from before the blink returns.
    EXPECT_EQ(pattern, "HHVVHHVVV"); // hidden, shown, hidden, shown, then as before
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // Stopped early, a blink gives the node back its visibility; a hidden node stays hidden.
    node->runAction(Blink::create(1, 3));
    step(0);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());

    node->setVisible(false);
    node->runAction(Blink::create(0.5f, 1));
    step(0);
    // Runs past the end of the blink, so the visibility it gives back is the one it found: hidden.
    steps(6, 0.1f);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionFixture, ShowAndHide) {
    Node* node = addNode();
    node->runAction(Hide::create());
    // An instant action does nothing when it is started. It takes effect in the next step,
    // whatever that step's length.
    step(0.1f);
    EXPECT_FALSE(node->isVisible());
    node->runAction(Show::create());
    step(0.1f);
    EXPECT_TRUE(node->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Reverses

TEST_F(ActionFixture, ReverseOfMoveByAndSequenceRetracesThePath) {
    Node* node = addNode();
    node->setPosition(Point(5, 5));
    Sequence* there = Sequence::create(MoveBy::create(1, Point(10, 0)), MoveBy::create(1, Point(0, 20)), nullptr);
    // A reversed sequence turns round both its parts and their order. Negating the moves alone
    // would lead back by way of (5, 25) instead of (15, 5).
    auto* back = dynamic_cast<Sequence*>(there->reverse());
    ASSERT_NE(back, nullptr);
    node->runAction(Sequence::create(there, back, nullptr));
    step(0);
    steps(8, 0.25f);
    EXPECT_EQ(node->getPosition(), Point(15, 25));
    steps(4, 0.25f); // the reverse first undoes the last part
    EXPECT_EQ(node->getPosition(), Point(15, 5));
    steps(4, 0.25f);
    EXPECT_EQ(node->getPosition(), Point(5, 5));

    auto* moveBack = dynamic_cast<MoveBy*>(MoveBy::create(2, Point(3, -4))->reverse());
    ASSERT_NE(moveBack, nullptr);
    EXPECT_EQ(moveBack->getDelta(), Point(-3, 4));
    EXPECT_FLOAT_EQ(moveBack->getDuration(), 2.0f);
}

TEST_F(ActionFixture, ReverseKinds) {
    // A move to a fixed point does not know where it will start, so it has no opposite. The null
    // then passes up through whatever contains it, as the sequence and the easing below show.
    EXPECT_EQ(MoveTo::create(1, Point(1, 1))->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Point()), MoveTo::create(1, Point()), nullptr)->reverse(), nullptr);
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<DelayTime*>(DelayTime::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Blink*>(Blink::create(1, 3)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
    // The reverse swaps the easing as well as the move, so a slow start turns into a slow finish.
    EXPECT_NE(dynamic_cast<EaseOut*>(EaseIn::create(MoveBy::create(1, Point(1, 0)), 2)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseIn*>(EaseOut::create(MoveBy::create(1, Point(1, 0)), 2)->reverse()), nullptr);
    EXPECT_EQ(EaseInOut::create(MoveTo::create(1, Point()), 2)->reverse(), nullptr);
    auto* rep = dynamic_cast<Repeat*>(Repeat::create(MoveBy::create(1, Point(1, 0)), 3)->reverse());
    ASSERT_NE(rep, nullptr);
    EXPECT_FLOAT_EQ(rep->getDuration(), 3.0f);
    EXPECT_NE(RepeatForever::create(RotateBy::create(1, 90))->reverse(), nullptr);

    Node* node = addNode();
    node->setScale(2);
    node->setRotation(30);
    ScaleBy* grow = ScaleBy::create(0.1f, 4, 0.5f);
    RotateBy* turn = RotateBy::create(0.1f, 45);
    // Horizontally the scale goes from 2 to 8 and back, vertically from 2 to 1 and back, while the
    // rotation beside it goes from 30 to 75 and back.
    node->runAction(Sequence::create(grow, grow->reverse(), nullptr));
    node->runAction(Sequence::create(turn, turn->reverse(), nullptr));
    step(0);
    steps(3, 0.1f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 30.0f);
    // Undoing a scale means multiplying by the reciprocal of its factor, and zero has none.
    EXPECT_EQ(ScaleBy::create(1, 0), nullptr);
}
