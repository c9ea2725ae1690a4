/*
 * Runs one game as a small state machine over an array of dots. Entering the stage puts a ladybug
 * on a dot and leaves the field waiting; a touch highlights a dot, and lifting the finger passes
 * that dot to the tap judgement, which moves the state on. A right tap parks the field until it is
 * entered again, while a wrong tap leads through a timed action to the end report. The array is
 * filled in init before the table layout learns of the field, because the cell queries read from
 * it.
 */
#include "game/play/KrGameField.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Touch.h"
#include "game/navigation/KrSoundManager.h"
#include "game/play/KrDotNodeFactory.h"
#include "game/play/KrDotNodeProtocol.h"
#include "game/play/KrGameFieldDelegate.h"
#include "game/play/KrGlobalData.h"
#include "kit/widgets/wrTableLayout.h"

#include <cstdlib>

namespace kerrow {

namespace {

constexpr int kRightTapSounds = 6;

} // namespace

KrGameField* KrGameField::create() {
    auto* field = new KrGameField();
    if (!field->init()) {
        field->release();
        return nullptr;
    }
    field->autorelease();
    return field;
}

KrGameField::KrGameField() : m_dots(engine::Array::create()) {}

KrGameField::~KrGameField() {
    // The layout may outlast the field if something else holds it, so it must not keep pointing
    // here.
    if (m_tableLayout != nullptr) m_tableLayout->setDelegate(nullptr);
}

bool KrGameField::init() {
    if (!engine::Layer::init()) return false;
    m_dots->addObjectsFromArray(KrDotNodeFactory::create()->getDotsArray(kNumberOfDots));
    m_tableLayout = wrenlib::wrTableLayout::create();
    if (m_tableLayout == nullptr) return false;
    m_tableLayout->setDelegate(this);
    const engine::Size& size = getContentSize();
    m_tableLayout->ignoreAnchorPointForPosition(false);
    m_tableLayout->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_tableLayout->setPosition(engine::Point(size.width * 0.5f, size.height * 0.5f));
    addChild(m_tableLayout);
    // Makes the anchor point count when the owner positions the field, so that an anchor of 0.5,
    // 0.5 centres it.
    ignoreAnchorPointForPosition(false);
    setTouchEnabled(true);
    return true;
}

unsigned KrGameField::getNumberOfRows(wrenlib::wrTableLayout* /*layout*/) { return kRows; }

unsigned KrGameField::getNumberOfColumns(wrenlib::wrTableLayout* /*layout*/) { return kColumns; }

engine::Node* KrGameField::getNodeForCell(unsigned row, unsigned column, wrenlib::wrTableLayout* /*layout*/) {
    // Row 5, column 2 gives 5 * 10 + 2 = 52, the tutorial dot.
    KrDotNodeProtocol* dot = getDotAtIndex(row * kColumns + column);
    return dot != nullptr ? dot->getNode() : nullptr;
}

unsigned KrGameField::getNumberOfDots() const { return static_cast<unsigned>(m_dots->count()); }

KrDotNodeProtocol* KrGameField::getDotAtIndex(unsigned index) const {
    if (index >= m_dots->count()) return nullptr;
    // The array holds plain objects, so the cast is checked at run time and gives null for one
    // that is not a dot.
    return dynamic_cast<KrDotNodeProtocol*>(m_dots->objectAtIndex(index));
}

void KrGameField::onEnter() {
    engine::Layer::onEnter();
    // The guessed count is not reset here: it runs on over all the moves of this field.
    setState(KrGameFieldStateStart);
}

void KrGameField::onExit() {
    m_trackedTouch = nullptr;
    if (m_selectedDot != nullptr) m_selectedDot->unselect();
    m_selectedDot = nullptr;
    engine::Layer::onExit();
}

// The state is stored before it is acted on, because passing states nest: Start calls NextPoint,
// which places a ladybug and calls Waiting, so the field is already waiting when the outermost
// call returns. Code added after a nested call would run with the later state in force.
void KrGameField::setState(KrGameFieldState state) {
    m_state = state;
    switch (state) {
    case KrGameFieldStateStart:
        setState(KrGlobalData::getIsTutorial() ? KrGameFieldStateTutorialPoint : KrGameFieldStateNextPoint);
        break;
    case KrGameFieldStateTutorialPoint:
        setTutorialPoint();
        setState(KrGameFieldStateWaiting);
        break;
    case KrGameFieldStateNextPoint:
        setNextPoint();
        setState(KrGameFieldStateWaiting);
        break;
    // Straight back to waiting: the same ladybug can still be found.
    case KrGameFieldStateEmptyTap: m_state = KrGameFieldStateWaiting; break;
    case KrGameFieldStateWrongTap:
        // Stored before the animation, since the owner may need the count if the player leaves
        // while it runs.
        KrGlobalData::getInstance()->setLastGuessedBugs(m_guessedCount);
        showFinalAnimation();
        break;
    case KrGameFieldStateRightTap:
        ++m_guessedCount;
        // Must precede the delegate calls below, which may open a screen that reads the count.
        KrGlobalData::getInstance()->setLastGuessedBugs(m_guessedCount);
        if (m_guessedCount == kNumberOfDots) {
            // Won outright: no final animation.
            onFinalAnimationFinished();
        } else if (m_delegate != nullptr) {
            m_delegate->onMoveFinished();
        }
        break;
    case KrGameFieldStateNone:
    case KrGameFieldStateWaiting: break;
    }
}

void KrGameField::placeNewest(int index) {
    if (KrDotNodeProtocol* dot = getDotAtIndex(static_cast<unsigned>(index))) {
        dot->setState(KrDotNodeStateNewBug);
        m_newestIndex = index;
    }
}

void KrGameField::setTutorialPoint() { placeNewest(kTutorialIndex); }

void KrGameField::setNextPoint() {
    // The game ends at 100 guessed, so an empty dot is always left; a field without one (fewer
    // dots than the package should give) must not spin for ever.
    bool anyEmpty = false;
    for (unsigned i = 0; i < getNumberOfDots() && !anyEmpty; ++i) anyEmpty = getDotAtIndex(i)->isEmpty();
    if (!anyEmpty) return;
    // Draws again until an empty dot turns up. This gets slower as the field fills: with one empty
    // dot left of 100, it takes about 100 draws on average.
    for (;;) {
        // lrand48 gives 0 to 2^31 - 1, scaled here to 0 to 1: a draw of 2^30 becomes 0.5 and so
        // index 50.
        const float u = static_cast<float>(lrand48()) * 0x1p-31f;
        int index = static_cast<int>(u * kNumberOfDots);
        if (index < 0) index = 0;
        // Needed: as a float, 2^31 - 1 rounds up to 2^31, so u can be exactly 1 and the index 100,
        // one past the last dot.
        if (index > kNumberOfDots - 1) index = kNumberOfDots - 1;
        KrDotNodeProtocol* dot = getDotAtIndex(static_cast<unsigned>(index));
        if (dot != nullptr && dot->isEmpty()) {
            placeNewest(index);
            return;
        }
    }
}

void KrGameField::onDotClicked(KrDotNodeProtocol* dot) {
    if (dot == nullptr || m_state != KrGameFieldStateWaiting) return;
    switch (dot->getState()) {
    case KrDotNodeStateOldBug:
        KrSoundManager::getInstance()->playEffect("tap_wrong");
        setState(KrGameFieldStateWrongTap);
        break;
    case KrDotNodeStateNewBug:
        KrSoundManager::getInstance()->playRandomEffect("tap_ladybug", kRightTapSounds);
        // Turned old before the state changes, because that call can reach the delegate, and the
        // next move must find no other newest ladybug.
        dot->setState(KrDotNodeStateOldBug);
        setState(KrGameFieldStateRightTap);
        break;
    case KrDotNodeStateEmpty: setState(KrGameFieldStateEmptyTap); break;
    default: break;
    }
}

void KrGameField::showFinalAnimation() {
    setTouchEnabled(false);
    if (KrDotNodeProtocol* newest = getDotAtIndex(static_cast<unsigned>(m_newestIndex))) {
        newest->setState(KrDotNodeStateBlinking);
    }
    if (m_delegate != nullptr) m_delegate->lockHud();
    runAction(engine::Sequence::createWithTwoActions(
        engine::DelayTime::create(kFinalAnimationDuration),
        engine::CallFunc::create(this, static_cast<engine::SEL_CallFunc>(&KrGameField::onFinalAnimationFinished))));
}

void KrGameField::onFinalAnimationFinished() {
    if (m_delegate != nullptr) m_delegate->onGameFinished();
}

// Compares squared distances, so no root is needed. A ladybug in range beats any empty dot: with
// an empty dot 200 points away (40000) and a ladybug at 290 (84100), both under the limit of
// 90000, the ladybug is chosen. Between dots of the same kind the nearer wins, and on a tie the
// lower index stays.
bool KrGameField::updateSelection(engine::Touch* touch) {
    const engine::Point p = touch->getLocation();
    constexpr float kLimit = kSelectionRadius * kSelectionRadius;
    KrDotNodeProtocol* best = nullptr;
    float bestDistance = 0;
    for (unsigned i = 0; i < getNumberOfDots(); ++i) {
        KrDotNodeProtocol* dot = getDotAtIndex(i);
        if (dot == nullptr) continue;
        engine::Node* node = dot->getNode();
        const engine::Size& size = node->getContentSize();
        const engine::Point v = node->convertToNodeSpace(p) - engine::Point(size.width * 0.5f, size.height * 0.5f);
        const float d = v.x * v.x + v.y * v.y;
        // Written as "not less" so that a NaN distance is rejected too; a dot at exactly 300
        // points is out.
        if (!(d < kLimit)) continue;
        bool better = best == nullptr;
        if (!better) {
            if (best->isEmpty()) {
                better = !dot->isEmpty() || d < bestDistance;
            } else {
                better = !dot->isEmpty() && d < bestDistance;
            }
        }
        if (better) {
            best = dot;
            bestDistance = d;
        }
    }
    // The old highlight goes first, so that a dot chosen twice running ends up highlighted.
    if (m_selectedDot != nullptr) m_selectedDot->unselect();
    if (best != nullptr) best->select();
    m_selectedDot = best;
    return best != nullptr;
}

bool KrGameField::touchBegan(engine::Touch* touch) {
    if (m_trackedTouch != nullptr || touch == nullptr) return false;
    if (!updateSelection(touch)) return false;
    m_trackedTouch = touch;
    return true;
}

void KrGameField::touchMoved(engine::Touch* touch) {
    if (touch == m_trackedTouch && touch != nullptr) updateSelection(touch);
}

void KrGameField::touchEnded(engine::Touch* touch) {
    if (touch != m_trackedTouch || touch == nullptr) return;
    // Released before the tap is judged, because judging may end the move and change scenes.
    m_trackedTouch = nullptr;
    // The finger may have moved since the last report, so the choice is made again at its final
    // place; with no dot near, the tap is dropped.
    updateSelection(touch);
    KrDotNodeProtocol* dot = m_selectedDot;
    if (dot == nullptr) return;
    dot->unselect();
    m_selectedDot = nullptr;
    onDotClicked(dot);
}

void KrGameField::touchCancelled(engine::Touch* touch) { touchEnded(touch); }

void KrGameField::appendDumpFields(std::string& line) const {
    static constexpr const char* kNames[] = {"none",    "start",     "tutorial",  "next",
                                             "waiting", "empty_tap", "wrong_tap", "right_tap"};
    engine::Layer::appendDumpFields(line);
    line += " state=";
    // The names are shifted by one because None is -1: Waiting, 3, reads entry 4.
    line += m_state >= KrGameFieldStateNone && m_state <= KrGameFieldStateRightTap ? kNames[m_state + 1] : "?";
    line += " newest=" + std::to_string(m_newestIndex);
    line += " guessed=" + std::to_string(m_guessedCount);
}

} // namespace kerrow
