/*
 * Walks a picture between two points in answer to touches, as a state machine of four states.
 * showLadybug and hideLadybug start a walk, and moveTo ends it with a callback that sets the
 * resting state. Touch events keep m_touches up to date and then run testToHide over the whole
 * list, which either sends the ladybug away or restarts the timer of its return. The guards on
 * m_state make repeated requests harmless, so touch events may call freely.
 */
#include "game/play/KrLadybugSprite.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "game/navigation/KrSoundManager.h"
#include "kit/services/wrFlurryAnalytics.h"
#include "kit/services/wrFlurryKit.h"

#include <climits>
#include <cmath>

namespace kerrow {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kReturnDelay = 1.0f;

} // namespace

KrLadybugSprite* KrLadybugSprite::create(const char* fileName, const engine::Point& start,
                                         const engine::Point& finish) {
    auto* ladybug = new KrLadybugSprite();
    if (!ladybug->init(fileName, start, finish)) {
        ladybug->release();
        return nullptr;
    }
    ladybug->autorelease();
    return ladybug;
}

bool KrLadybugSprite::init(const char* fileName, const engine::Point& start, const engine::Point& finish) {
    if (!Layer::init()) return false;
    m_start = start;
    m_finish = finish;
    // Made before the first touch can arrive, since the touch handlers and onExit use the list
    // without a null check.
    m_touches = engine::Array::create();

    if (fileName == nullptr || *fileName == '\0') return false;
    engine::Sprite* picture = engine::Sprite::create(fileName);
    if (picture == nullptr) return false;
    picture->ignoreAnchorPointForPosition(false);
    // The picture's lower left corner sits on the layer's origin, so the layer's content size
    // covers it exactly. The layer itself is then anchored at its centre, which makes the start
    // and finish points mean the middle of the ladybug.
    picture->setAnchorPoint(engine::Point(0, 0));
    picture->setPosition(engine::Point(0, 0));
    addChild(picture);
    setContentSize(picture->getContentSize());

    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    setPosition(m_start);

    // Needs m_start and m_finish, so it comes after both are stored.
    setAngle(m_angle);
    setTouchEnabled(true);
    m_state = kStateHidden;
    return true;
}

void KrLadybugSprite::setAngle(float angle) {
    m_angle = angle;
    const engine::Point travel = m_finish - m_start;
    const engine::Point up(0, 1);
    // Signed angle from the direction of travel to "up": positive turns clockwise on screen.
    const float cross = travel.x * up.y - travel.y * up.x;
    // Travel from (0, 0) to (100, 0) gives cross 100 and dot 0, hence 90 degrees: the picture
    // faces right. With equal start and finish both are 0, atan2 gives 0 and only `angle` remains.
    const float signedAngle = std::atan2(cross, travel.dot(up));
    setRotation(signedAngle * kDegreesPerRadian + angle);
}

void KrLadybugSprite::moveTo(const engine::Point& target, float velocity, void (KrLadybugSprite::*arrived)()) {
    // Drops a walk still under way together with its callback, which would otherwise set the wrong
    // resting state later.
    stopAllActions();
    // Measured from the current position, so a walk turned round half-way takes only its share of
    // the time: 50 points at 100 points per second take 0.5 seconds.
    const float distance = getPosition().distance(target);
    // A speed that is not positive would never arrive: such a ladybug jumps.
    const float seconds = velocity > 0 ? distance / velocity : 0.0f;
    runAction(engine::Sequence::createWithTwoActions(engine::MoveTo::create(seconds, target),
                                                     engine::CallFunc::create(this, static_cast<engine::SEL_CallFunc>(arrived))));
}

void KrLadybugSprite::showLadybug() {
    if (m_state != kStateGoing && m_state != kStateHidden) return;
    m_state = kStateComing;
    moveTo(m_finish, m_velocityShow, &KrLadybugSprite::onShown);
}

void KrLadybugSprite::showLadybug(float) { showLadybug(); }

void KrLadybugSprite::hideLadybug() {
    // A finger held near calls this on each touch event; the state check keeps the log entry and
    // the sound to one per retreat.
    if (m_state != kStateShown && m_state != kStateComing) return;
    wrenlib::wrFlurryKit::getAnalytics()->logEvent("end_screen_ladybug_tapped");
    KrSoundManager::getInstance()->playRandomEffect("bug_movement_hide", 2);
    m_state = kStateGoing;
    moveTo(m_start, m_velocityHide, &KrLadybugSprite::onHidden);
}

void KrLadybugSprite::onShown() { m_state = kStateShown; }

void KrLadybugSprite::onHidden() { m_state = kStateHidden; }

bool KrLadybugSprite::testTouch(engine::Touch* touch) const {
    if (touch == nullptr) return false;
    const engine::Point gl = engine::Director::getInstance()->convertToGL(touch->getLocationInView());
    // m_finish is in the parent's space, so the touch is brought there too. The distance is taken
    // to the finish point, wherever the ladybug is at the moment.
    const engine::Point local = getParent() != nullptr ? getParent()->convertToNodeSpace(gl) : gl;
    return local.distance(m_finish) <= m_distanceToHide;
}

void KrLadybugSprite::testToHide(engine::Array* touches) {
    const engine::SEL_SCHEDULE delayedShow =
        static_cast<engine::SEL_SCHEDULE>(static_cast<void (KrLadybugSprite::*)(float)>(&KrLadybugSprite::showLadybug));
    if (touches != nullptr) {
        for (engine::Object* element : *touches) {
            auto* touch = engine::objectCast<engine::Touch>(element);
            if (touch != nullptr && testTouch(touch)) {
                // A return planned by an earlier touch event must not bring it back under the finger.
                unschedule(delayedShow);
                hideLadybug();
                return;
            }
        }
    }
    // Replaces a return already planned, so the wait starts again: events at 0 and 0.6 seconds
    // bring the ladybug back at 1.6. If it is already shown or coming, showLadybug ignores the
    // timer.
    unschedule(delayedShow);
    scheduleOnce(delayedShow, kReturnDelay);
}

void KrLadybugSprite::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    showLadybug();
}

void KrLadybugSprite::onExit() {
    m_touches->removeAllObjects();
    Layer::onExit();
}

void KrLadybugSprite::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, INT_MIN, false);
}

bool KrLadybugSprite::isVisibleUpToRoot() const {
    for (const engine::Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool KrLadybugSprite::touchBegan(engine::Touch* touch) {
    if (!isVisibleUpToRoot()) return false;
    // Followed once only, so that a single removal in forgetTouch is enough.
    if (!m_touches->containsObject(touch)) m_touches->addObject(touch);
    testToHide(m_touches);
    return true;
}

// Tests all followed touches, not just the one that moved: a finger resting near the finish point
// still keeps the ladybug away.
void KrLadybugSprite::touchMoved(engine::Touch* touch) { testToHide(m_touches); }

void KrLadybugSprite::forgetTouch(engine::Touch* touch) {
    // Removed before the test, or the lifted finger would still count as near. With the list
    // empty, the test plans the return.
    m_touches->removeObject(touch);
    testToHide(m_touches);
}

void KrLadybugSprite::touchEnded(engine::Touch* touch) { forgetTouch(touch); }

void KrLadybugSprite::touchCancelled(engine::Touch* touch) { forgetTouch(touch); }

void KrLadybugSprite::lock() { pauseSchedulerAndActions(); }

void KrLadybugSprite::unlock() { resumeSchedulerAndActions(); }

void KrLadybugSprite::appendDumpFields(std::string& line) const {
    static constexpr const char* kNames[] = {"shown", "coming", "going", "hidden"};
    line += " state=";
    // The range check comes before the indexing, and the names stand in the order of the State
    // values.
    line += m_state >= 0 && m_state <= kStateHidden ? kNames[m_state] : "?";
}

} // namespace kerrow
