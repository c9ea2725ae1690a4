// The game field on its own: layout, moves, touch selection, the end of a game, the dots.
#include "game/play/KrGameField.h"

#include "engine/base/Boxed.h"
#include "game/play/KrDotNode.h"
#include "game/play/KrDotNodeFactory.h"
#include "game/play/KrGameFieldDelegate.h"
#include "kit/widgets/wrSprite.h"
#include "kit/widgets/wrToggledNode.h"
#include "tests/game/play/GamePlayTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using kerrow::KrDotNode;
using kerrow::KrDotNodeState;
using kerrow::KrGameField;
using kerrow::KrGlobalData;

namespace {

// Records the field's reports, with the guessed-bug count the global data held at each.
class Recorder : public kerrow::KrGameFieldDelegate {
public:
    // The count is read during the call, so "finished 3" also proves that the field stored the 3
    // before it reported the end. onMoveFinished does the same for a single move.
    void onGameFinished() override { calls.push_back("finished " + std::to_string(KrGlobalData::getInstance()->getLastGuessedBugs())); }
    void onMoveFinished() override { calls.push_back("move " + std::to_string(KrGlobalData::getInstance()->getLastGuessedBugs())); }
    void lockHud() override { calls.push_back("lock"); }
    // Hands over the calls and leaves the list empty, so the next check sees just what happened
    // since this one.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

class KrGameFieldTest : public playtest::GamePlayTest {
protected:
    // The delegate is cleared first because the scene may still hold the field while m_recorder, a
    // member of this fixture, goes away. Both steps come before the base class takes the scene
    // down. m_field is null in tests that place no field.
    void TearDown() override {
        if (m_field) m_field->setDelegate(nullptr);
        m_field.reset();
        playtest::GamePlayTest::TearDown();
    }
    // A field on the running scene, centred at (180, 240) and drawn at 0.4, as the test game
    // screen places it; its first move has started.
    KrGameField* placeField(bool tutorial) {
        // Must be set before the field enters the scene: the first move starts on entry, and this
        // flag decides whether its ladybug goes to dot 52.
        KrGlobalData::getInstance()->setIsTutorial(tutorial);
        m_holder = engine::Node::create();
        m_holder->setPosition(180, 240);
        m_holder->setScale(playtest::kFieldScale);
        m_scene->addChild(m_holder.get());
        KrGameField* field = KrGameField::create();
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the caller stops on the null result.
        EXPECT_NE(field, nullptr);
        if (field == nullptr) return nullptr;
        field->setAnchorPoint(engine::Point(0.5f, 0.5f));
        field->setDelegate(&m_recorder);
        // The holder is already on the running scene, so this call is what starts the first move.
        // Anchor and delegate are set before it for that reason.
        m_holder->addChild(field);
        m_field = field;
        return field;
    }
    // The next move: the field leaves the stage and comes back, as around the move result.
    void nextMove() {
        // m_field retains the field while it has no parent, and passing false keeps the removal
        // from cleaning it up. Entering again through addChild places the next ladybug and sets
        // the state back to waiting.
        m_field->removeFromParentAndCleanup(false);
        m_holder->addChild(m_field.get());
    }
    // Taps the newest ladybug and starts the next move.
    void playCorrectMove() {
        tapDot(m_field.get(), m_field->getNewestIndex());
        nextMove();
    }
    // Looks at all dots, not just the selected one, so a highlight left behind on an earlier dot
    // shows up too. The indexes come out in ascending order.
    std::vector<int> highlighted() const {
        std::vector<int> found;
        for (unsigned i = 0; i < m_field->getNumberOfDots(); ++i) {
            auto* dot = dynamic_cast<KrDotNode*>(m_field->getDotAtIndex(i));
            if (dot->getHighlight()->getState() != 0) found.push_back(static_cast<int>(i));
        }
        return found;
    }

    Recorder m_recorder;
    engine::Retained<engine::Node> m_holder;
    engine::Retained<KrGameField> m_field;
};

TEST_F(KrGameFieldTest, LaysOutTenRowsOfTenFromTheTopLeft) {
    KrGameField* field = placeField(true);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->getNumberOfDots(), 100u);
    EXPECT_EQ(field->getDotAtIndex(100), nullptr);
    // The grid is centred on the field: 400 points drawn at 0.4 around (180, 240).
    const float cell = playtest::kCell * playtest::kFieldScale;
    // Ten columns have their middle at 4.5 cells from the first centre. A cell is 40 * 0.4 = 16
    // points on screen, so dot 0 is centred at (180 - 72, 240 + 72) = (108, 312).
    const engine::Point topLeft(180 - 4.5f * cell, 240 + 4.5f * cell);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(dynamic_cast<KrDotNode*>(field->getDotAtIndex(i))->getIndex(), i);
        const engine::Point centre = centreOf(field, i);
        EXPECT_NEAR(centre.x, topLeft.x + (i % 10) * cell, 0.01f) << i;
        // Rows count downwards while y grows upwards, hence the minus. Dot 52 is in row 5, column
        // 2: x = 108 + 2 * 16 = 140, y = 312 - 5 * 16 = 232.
        EXPECT_NEAR(centre.y, topLeft.y - (i / 10) * cell, 0.01f) << i;
    }
    // Dot 0 top left, 9 top right, 52 sixth row from the top, third column.
    EXPECT_LT(centreOf(field, 0).x, centreOf(field, 9).x);
    EXPECT_FLOAT_EQ(centreOf(field, 0).y, centreOf(field, 9).y);
    EXPECT_FLOAT_EQ(centreOf(field, 52).x, centreOf(field, 2).x);
    EXPECT_FLOAT_EQ(centreOf(field, 52).y, centreOf(field, 50).y);
    EXPECT_LT(centreOf(field, 52).y, centreOf(field, 42).y);
}

TEST_F(KrGameFieldTest, EveryEntryPlacesOneMoreLadybugTheTutorialOnDot52) {
    struct Case {
        bool tutorial;
        bool firstOn52;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.tutorial);
        srand48(3); // dot 52 is not the first random pick of this seed
        KrGameField* field = placeField(c.tutorial);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->getState(), KrGameField::KrGameFieldStateWaiting);
        EXPECT_EQ(dotsIn(field, kerrow::KrDotNodeStateNewBug), std::vector<int>{field->getNewestIndex()});
        EXPECT_EQ(field->getNewestIndex() == 52, c.firstOn52);
        // The player answers; every later move takes a random empty dot.
        KrGlobalData::getInstance()->setIsTutorial(false);
        std::vector<int> placed = {field->getNewestIndex()};
        for (int move = 1; move < 5; ++move) {
            playCorrectMove();
            placed.push_back(field->getNewestIndex());
            EXPECT_EQ(dotsIn(field, kerrow::KrDotNodeStateNewBug), std::vector<int>{field->getNewestIndex()});
            // A tapped ladybug stays on the field as an old one, so after move 3 there are three
            // old ones beside the single new one.
            EXPECT_EQ(dotsIn(field, kerrow::KrDotNodeStateOldBug).size(), static_cast<std::size_t>(move));
        }
        std::sort(placed.begin(), placed.end());
        // Sorting brings equal indexes together, so adjacent_find reaches the end exactly when the
        // five dots differ.
        EXPECT_EQ(std::adjacent_find(placed.begin(), placed.end()), placed.end()) << "a dot was used twice";
        // Takes this case's field off the scene before the next case places its own, so that two
        // fields do not share the same spot and the same touches.
        m_holder->removeFromParent();
    }
}

TEST_F(KrGameFieldTest, EachLadybugIsTurnedByARandomAngleBelow45Degrees) {
    // Both start values lie outside the allowed range on the far side, so the first angle replaces
    // them.
    float low = 90;
    float high = -90;
    for (long seed : {1L, 2L, 77L}) {
        srand48(seed);
        engine::Array* dots = kerrow::KrDotNodeFactory::create()->getDotsArray(100);
        ASSERT_EQ(dots->count(), 100u);
        for (engine::Object* object : *dots) {
            const float angle = static_cast<KrDotNode*>(object)->getBugSprite()->getRotation();
            EXPECT_GE(angle, -45.0f);
            EXPECT_LT(angle, 45.0f);
            low = std::min(low, angle);
            high = std::max(high, angle);
        }
    }
    // The bounds inside the loop would also hold if every angle were 0. These two checks demand
    // that the 300 draws of the three seeds spread over nearly the whole range.
    EXPECT_LT(low, -40.0f);
    EXPECT_GT(high, 40.0f);
}

// Which dot a touch selects: within 300 points (of the dots' own space), a ladybug before any
// empty dot, else the nearest, the lower index on a tie.
TEST_F(KrGameFieldTest, ATouchSelectsTheNearestDotPreferringLadybugs) {
    KrGameField* field = placeField(true); // the newest ladybug on 52
    ASSERT_NE(field, nullptr);
    // The states are set directly, without playing moves, which gives three ladybugs at known
    // places: 4, 50 and 52.
    field->getDotAtIndex(50)->setState(kerrow::KrDotNodeStateOldBug);
    field->getDotAtIndex(4)->setState(kerrow::KrDotNodeStateOldBug);
    const float cell = playtest::kCell * playtest::kFieldScale;
    const engine::Point away(180, 470); // 400 points above the top row
    struct Case {
        const char* what;
        int dot;          // touch at this dot's centre
        engine::Point by; // moved by this many cells
        int selected;     // -1: none
    };
    // Distances in the dots' own points, 40 to a cell. Dot 53 is 40 from the ladybug on 52, which
    // wins although the touch is right on an empty dot. Dot 51 is 40 from both 50 and 52; moved by
    // 0.25 cells it is 50 from one and 30 from the other. Dot 99 is 7 columns and 4 rows from 52,
    // about 322, so no ladybug is in reach and the empty dots compete. From dot 55, 14 cells down
    // is 10 cells below the bottom row, 400 points.
    const Case cases[] = {
        {"on the newest ladybug", 52, {0, 0}, 52},
        {"on the empty dot beside it", 53, {0, 0}, 52},
        {"halfway between two ladybugs: the lower index", 51, {0, 0}, 50},
        {"a little nearer the newest", 51, {0.25f, 0}, 52},
        {"an empty dot far from every ladybug", 99, {0, 0}, 99},
        {"halfway between two empty dots: the lower index", 99, {0, 0.5f}, 89},
        {"just beside an empty dot", 99, {0, -0.3f}, 99},
        {"7 cells above a ladybug (280 points)", 4, {0, 7}, 4},
        {"8 cells above it (320 points)", 4, {0, 8}, -1},
        {"far below the field", 55, {0, -14}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The offset is given in cells and scaled to screen points, with positive y going up.
        const engine::Point p = centreOf(field, c.dot) + engine::Point(c.by.x * cell, c.by.y * cell);
        touchBegin(p);
        if (c.selected < 0) {
            EXPECT_EQ(field->getSelectedDot(), nullptr);
            EXPECT_TRUE(highlighted().empty());
        } else {
            EXPECT_EQ(field->getSelectedDot(), field->getDotAtIndex(c.selected));
            EXPECT_EQ(highlighted(), std::vector<int>{c.selected});
        }
        // Ends where nothing is near: no tap.
        touchMove(away);
        touchEnd(away);
        EXPECT_TRUE(highlighted().empty());
        EXPECT_EQ(field->getState(), KrGameField::KrGameFieldStateWaiting);
    }
}

TEST_F(KrGameFieldTest, AnEmptyTapIsIgnoredSilently) {
    KrGameField* field = placeField(true);
    ASSERT_NE(field, nullptr);
    takeEffects();
    // Dot 9 is 7 columns and 5 rows from dot 52: the root of 74 is about 8.6 cells, or 344 points.
    // The touch therefore selects the empty dot 9 itself.
    tapDot(field, 9); // more than 300 points from the ladybug on 52
    EXPECT_EQ(field->getState(), KrGameField::KrGameFieldStateWaiting);
    EXPECT_EQ(field->getGuessedCount(), 0);
    EXPECT_EQ(KrGlobalData::getInstance()->getLastGuessedBugs(), 0);
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_TRUE(m_recorder.take().empty());
    EXPECT_EQ(dotsIn(field, kerrow::KrDotNodeStateEmpty).size(), 99u);
    EXPECT_TRUE(highlighted().empty());
    // The move goes on.
    tapDot(field, 52);
    EXPECT_EQ(m_recorder.take(), std::vector<std::string>{"move 1"});
}

TEST_F(KrGameFieldTest, ATouchThatEndsFarFromEveryDotDoesNothing) {
    KrGameField* field = placeField(true);
    ASSERT_NE(field, nullptr);
    takeEffects();
    touchBegin(centreOf(field, 52));
    EXPECT_EQ(highlighted(), std::vector<int>{52});
    // This point is 6.25 cells above dot 52 and so 1.25 cells above the empty dot 2 in the top
    // row. The ladybug stays selected because it is still within 300 points and goes before any
    // empty dot.
    touchMove(centreOf(field, 52) + engine::Point(0, 100)); // 250 points up
    EXPECT_EQ(highlighted(), std::vector<int>{52});
    const engine::Point away(180, 470); // 160 on screen above the top row: 400 points in the dots' space
    touchMove(away);
    EXPECT_TRUE(highlighted().empty());
    EXPECT_EQ(field->getSelectedDot(), nullptr);
    touchEnd(away);
    EXPECT_TRUE(highlighted().empty());
    EXPECT_EQ(field->getState(), KrGameField::KrGameFieldStateWaiting);
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_TRUE(m_recorder.take().empty());
    // A touch that begins far away is not claimed at all.
    touchBegin(away);
    EXPECT_EQ(field->getSelectedDot(), nullptr);
    // The move and the release pass over the newest ladybug, yet nothing may happen: whether a
    // touch is followed is settled when it begins.
    touchMove(centreOf(field, 52));
    EXPECT_EQ(field->getSelectedDot(), nullptr);
    touchEnd(centreOf(field, 52));
    EXPECT_TRUE(m_recorder.take().empty());
}

TEST_F(KrGameFieldTest, ASecondFingerIsIgnoredWhileTheFirstIsFollowed) {
    KrGameField* field = placeField(true);
    ASSERT_NE(field, nullptr);
    // With an old ladybug here, the second finger's tap would end the game if the field followed
    // it, so ignoring it is clearly visible.
    field->getDotAtIndex(55)->setState(kerrow::KrDotNodeStateOldBug);
    takeEffects();
    touchBegin(centreOf(field, 52), 1);
    tap(centreOf(field, 55), 2); // an older ladybug, but a second finger
    EXPECT_EQ(field->getState(), KrGameField::KrGameFieldStateWaiting);
    EXPECT_EQ(highlighted(), std::vector<int>{52});
    EXPECT_TRUE(takeEffects().empty());
    // The first finger must still be followed after the second has come and gone, and its release
    // counts as the correct tap.
    touchEnd(centreOf(field, 52), 1);
    EXPECT_EQ(field->getState(), KrGameField::KrGameFieldStateRightTap);
    EXPECT_EQ(m_recorder.take(), std::vector<std::string>{"move 1"});
    ASSERT_EQ(takeEffects().size(), 1u);
}

TEST_F(KrGameFieldTest, ACancelledTouchOverTheNewestLadybugCounts) {
    KrGameField* field = placeField(true);
    ASSERT_NE(field, nullptr);
    // The touch begins on an empty dot, which is in reach and so claims it. What counts is the dot
    // selected at the end, and a cancel is handled like a release.
    touchBegin(centreOf(field, 9));
    touchMove(centreOf(field, 52));
    touchCancel(centreOf(field, 52));
    EXPECT_EQ(field->getState(), KrGameField::KrGameFieldStateRightTap);
    EXPECT_EQ(field->getGuessedCount(), 1);
    EXPECT_EQ(field->getDotAtIndex(52)->getState(), kerrow::KrDotNodeStateOldBug);
    EXPECT_EQ(m_recorder.take(), std::vector<std::string>{"move 1"});
}

TEST_F(KrGameFieldTest, ACorrectTapCountsPlaysOneOfSixSoundsAndEndsTheMove) {
    KrGameField* field = placeField(false);
    ASSERT_NE(field, nullptr);
    std::vector<std::string> played;
    for (int move = 1; move <= 12; ++move) {
        takeEffects();
        tapDot(field, field->getNewestIndex());
        EXPECT_EQ(field->getGuessedCount(), move);
        EXPECT_EQ(KrGlobalData::getInstance()->getLastGuessedBugs(), move);
        EXPECT_EQ(m_recorder.take(), std::vector<std::string>{"move " + std::to_string(move)});
        const std::vector<std::string> effects = takeEffects();
        ASSERT_EQ(effects.size(), 1u);
        played.push_back(effects[0]);
        // Until the next move no tap counts.
        tapDot(field, field->getNewestIndex());
        EXPECT_TRUE(m_recorder.take().empty());
        EXPECT_TRUE(takeEffects().empty());
        nextMove();
    }
    for (const std::string& name : played) {
        // Equal length and the common beginning leave exactly one character for the digit, so
        // neither the bare name nor a two-digit one passes.
        ASSERT_EQ(name.size(), std::string("tap_ladybug0").size()) << name;
        EXPECT_EQ(name.rfind("tap_ladybug", 0), 0u) << name;
        EXPECT_TRUE(name.back() >= '0' && name.back() <= '5') << name;
    }
    std::sort(played.begin(), played.end());
    // std::unique removes just neighbouring repeats, hence the sort. More than one name left among
    // the twelve shows that the sound varies from tap to tap.
    EXPECT_GT(std::unique(played.begin(), played.end()) - played.begin(), 1);
}

// After 99 correct taps only one dot is empty: it gets the 100th ladybug, and tapping it ends
// the game at once, without the final animation.
TEST_F(KrGameFieldTest, TheHundredthCorrectTapEndsTheGameAtOnce) {
    KrGameField* field = placeField(false);
    ASSERT_NE(field, nullptr);
    // Each round ends by entering the stage again, so the 99th also places the hundredth ladybug
    // on the last empty dot: 99 old and 1 new make 100.
    for (int move = 1; move <= 99; ++move) playCorrectMove();
    EXPECT_EQ(field->getGuessedCount(), 99);
    EXPECT_EQ(dotsIn(field, kerrow::KrDotNodeStateOldBug).size(), 99u);
    EXPECT_EQ(dotsIn(field, kerrow::KrDotNodeStateEmpty).size(), 0u);
    EXPECT_EQ(dotsIn(field, kerrow::KrDotNodeStateNewBug), std::vector<int>{field->getNewestIndex()});
    // Drops the 99 move reports, so that the next check sees the last tap alone.
    m_recorder.take();

    tapDot(field, field->getNewestIndex());
    // Within the tap: no lock, no blinking, no delay.
    EXPECT_EQ(m_recorder.take(), std::vector<std::string>{"finished 100"});
    EXPECT_EQ(field->getGuessedCount(), 100);
    EXPECT_TRUE(dotsIn(field, kerrow::KrDotNodeStateBlinking).empty());
    EXPECT_EQ(field->numberOfRunningActions(), 0u);
    // Waits well past the 1.5 s that a wrong tap takes to report, to show that no second report
    // follows.
    advance(3.0f);
    EXPECT_TRUE(m_recorder.take().empty());
}

// A tap on an older ladybug ends the game: the count so far is stored, the newest ladybug
// blinks, touches stop, the owner locks its controls, and the end is reported 1.5 s later.
TEST_F(KrGameFieldTest, AWrongTapBlinksTheNewestAndReportsTheEndLater) {
    KrGameField* field = placeField(false);
    ASSERT_NE(field, nullptr);
    for (int move = 1; move <= 3; ++move) playCorrectMove();
    // Both indexes are taken before the tap, because the wrong tap turns the newest ladybug from
    // new to blinking.
    const int newest = field->getNewestIndex();
    const int old = dotsIn(field, kerrow::KrDotNodeStateOldBug).front();
    m_recorder.take();
    takeEffects();
    // The third correct tap already left a 3 here. The -1 makes sure that the 3 found below was
    // written by the wrong tap.
    KrGlobalData::getInstance()->setLastGuessedBugs(-1);

    tapDot(field, old);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"tap_wrong"});
    EXPECT_EQ(KrGlobalData::getInstance()->getLastGuessedBugs(), 3);
    EXPECT_EQ(field->getState(), KrGameField::KrGameFieldStateWrongTap);
    EXPECT_EQ(dotsIn(field, kerrow::KrDotNodeStateBlinking), std::vector<int>{newest});
    EXPECT_EQ(m_recorder.take(), std::vector<std::string>{"lock"});
    EXPECT_FALSE(field->isTouchEnabled());
    // No tap counts any more.
    tapDot(field, newest);
    EXPECT_EQ(field->getGuessedCount(), 3);
    EXPECT_TRUE(takeEffects().empty());

    // The picture blinks: its opacity goes down and up again.
    auto* picture = dynamic_cast<KrDotNode*>(field->getDotAtIndex(newest))->getBugSprite();
    int lowest = 255;
    int frames = 0;
    // Runs frame by frame until the first report. The limit of 120 frames turns a missing report
    // into a failed check instead of an endless loop. The list is looked at without take, so the
    // report is still there afterwards.
    for (; frames < 120 && m_recorder.calls.empty(); ++frames) {
        step();
        lowest = std::min<int>(lowest, picture->getOpacity());
    }
    EXPECT_EQ(m_recorder.take(), std::vector<std::string>{"finished 3"});
    // 1.5 s at 60 frames a second are 90 frames; one more or less allows for rounding in the
    // summed steps.
    EXPECT_NEAR(frames, 90, 1);
    EXPECT_LT(lowest, 40);
    // The blinking works through the opacity alone, so the sprite stays visible even at its
    // faintest.
    EXPECT_TRUE(picture->isVisible());
    // Reported once; the ladybug goes on blinking.
    advance(2.0f);
    EXPECT_TRUE(m_recorder.take().empty());
    EXPECT_EQ(field->getDotAtIndex(newest)->getState(), kerrow::KrDotNodeStateBlinking);
}

TEST_F(KrGameFieldTest, WithoutADelegateTheEndsAreSilent) {
    KrGameField* field = placeField(true);
    ASSERT_NE(field, nullptr);
    field->setDelegate(nullptr);
    // Prepares the wrong tap of the second move; the first tap goes to the newest ladybug on 52.
    field->getDotAtIndex(0)->setState(kerrow::KrDotNodeStateOldBug);
    tapDot(field, 52);
    EXPECT_EQ(field->getState(), KrGameField::KrGameFieldStateRightTap);
    nextMove();
    tapDot(field, 0);
    EXPECT_EQ(field->getState(), KrGameField::KrGameFieldStateWrongTap);
    // Lets the delayed report of the wrong tap come due with no delegate set. The recorder must
    // stay empty, as the field no longer points to it.
    advance(2.0f);
    EXPECT_TRUE(m_recorder.take().empty());
}

TEST_F(KrGameFieldTest, ADotTakesItsNamesOfTheRightKindAndShowsItsLadybugUnlessEmpty) {
    KrDotNode* dot = KrDotNode::create(7);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->getContentSize(), engine::Size(40, 40));
    EXPECT_EQ(dot->getNode(), dot);
    ASSERT_NE(dot->getBugSprite(), nullptr);
    ASSERT_NE(dot->getHighlight(), nullptr);
    struct StateCase {
        KrDotNodeState state;
        bool visible;
        bool empty;
    };
    // The empty state stands in the middle so that the picture is seen to go from shown to hidden
    // and back.
    for (const StateCase c : {StateCase{kerrow::KrDotNodeStateOldBug, true, false},
                              StateCase{kerrow::KrDotNodeStateEmpty, false, true},
                              StateCase{kerrow::KrDotNodeStateNewBug, true, false}}) {
        dot->setState(c.state);
        EXPECT_EQ(dot->getState(), c.state);
        EXPECT_EQ(dot->getBugSprite()->isVisible(), c.visible) << c.state;
        EXPECT_EQ(dot->isEmpty(), c.empty) << c.state;
    }
    dot->select();
    EXPECT_EQ(dot->getHighlight()->getState(), 1u);
    dot->unselect();
    EXPECT_EQ(dot->getHighlight()->getState(), 0u);

    wrenlib::wrSprite* sprite = dot->getBugSprite();
    wrenlib::wrToggledNode* highlight = dot->getHighlight();
    engine::Node* plain = engine::Node::create();
    // A name is taken just with a node of its own kind: the two children are offered under each
    // other's names, and a plain node, a null node, an unknown name and a null name are refused
    // too. The matching pairs come last and offer the children already bound.
    const playtest::BindCase cases[] = {
        {"bug_sprite", highlight, false}, {"toggled_sprite_back", sprite, false}, {"bug_sprite", nullptr, false},
        {"bug_sprite", plain, false},     {"other", sprite, false},               {nullptr, sprite, false},
        {"bug_sprite", sprite, true},     {"toggled_sprite_back", highlight, true},
    };
    playtest::expectBinds(dot, cases);
    EXPECT_EQ(dot->getBugSprite(), sprite);
    EXPECT_EQ(dot->getHighlight(), highlight);
}

TEST_F(KrGameFieldTest, DumpLinesShowTheDotsAndTheField) {
    KrGameField* fresh = KrGameField::create();
    ASSERT_NE(fresh, nullptr);
    std::string line;
    // This field has not been on a stage, so no move has begun and its state reads "none".
    fresh->appendDumpFields(line);
    EXPECT_EQ(line, " state=none newest=0 guessed=0");

    KrGameField* field = placeField(true);
    ASSERT_NE(field, nullptr);
    tapDot(field, 52);
    // Switched off before the field enters again, so that the second ladybug goes to a random
    // empty dot as in normal play.
    KrGlobalData::getInstance()->setIsTutorial(false);
    nextMove();
    const int newest = field->getNewestIndex();
    const int empty = dotsIn(field, kerrow::KrDotNodeStateEmpty).front();
    line.clear();
    field->appendDumpFields(line);
    EXPECT_EQ(line, " state=waiting newest=" + std::to_string(newest) + " guessed=1");
    struct Case {
        int index;
        std::string fields;
    };
    const Case cases[] = {{52, " index=52 state=old"},
                          {newest, " index=" + std::to_string(newest) + " state=new"},
                          {empty, " index=" + std::to_string(empty) + " state=empty"}};
    for (const Case& c : cases) {
        // appendDumpFields adds to the end of the string, so the text of the dot before must be
        // cleared first.
        line.clear();
        field->getDotAtIndex(c.index)->getNode()->appendDumpFields(line);
        EXPECT_EQ(line, c.fields);
    }
    // Set directly, since in play a dot blinks just after a wrong tap, which this test does not
    // make.
    field->getDotAtIndex(52)->setState(kerrow::KrDotNodeStateBlinking);
    line.clear();
    field->getDotAtIndex(52)->getNode()->appendDumpFields(line);
    EXPECT_EQ(line, " index=52 state=blinking");
}

} // namespace
