/*
 * Moves the content by gathering steps and applying them once a frame. Touch moves and the ticks
 * of two timers, one for the slide and one for the spring-back, add to m_pendingOffset; update()
 * adds that to the content's position, tells the delegate and clears it. The overslide flags found
 * on the way decide what follows a release: a spring-back on the axes past their bounds, a slide
 * on the others. The content locked at the start of a drag is unlocked when these motions end or a
 * new touch stops them. The bounds come from updateTargetRect(), which reset() runs whenever the
 * size, content or alignment changes.
 */
#include "kit/widgets/wrScrollView.h"

#include <climits>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "kit/coding/wrValue.h"
#include "kit/widgets/wrScissoredNodeWithLock.h"
#include "kit/widgets/wrScrollViewDelegate.h"

namespace wrenlib {

namespace {

// The easing exponent is 1 / 2, a square root, so a motion covers half its distance in the first
// quarter of its time.
constexpr float kTimerRate = 2.0f;
// Turns the average drag step, taken as points per frame, into points per second.
constexpr float kFramesPerSecond = 60.0f;
// 1 / 0.2 = 5: a distance times 5 is the velocity that covers exactly that distance in 0.2 eased
// seconds.
constexpr float kBounceSpeed = 1.0f / wrScrollView::kBounceDuration;

// Both flags of every axis that has one of them.
int axesOf(int flags) {
    // kOverslideLeft (1) alone gives 3, so a later kOverslideRight counts as the same axis.
    int axes = 0;
    if (flags & (wrScrollView::kOverslideLeft | wrScrollView::kOverslideRight)) {
        axes |= wrScrollView::kOverslideLeft | wrScrollView::kOverslideRight;
    }
    if (flags & (wrScrollView::kOverslideBottom | wrScrollView::kOverslideTop)) {
        axes |= wrScrollView::kOverslideBottom | wrScrollView::kOverslideTop;
    }
    return axes;
}

}  // namespace

wrScrollView* wrScrollView::create(engine::Node* content) {
    auto* view = new wrScrollView();
    if (!view->init(content)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

wrScrollView::~wrScrollView() {
    // Has to run in this body, while the children are still attached: the unlocking walks
    // getChildren(), and the base destructor comes later.
    unlockContent();
}

bool wrScrollView::init(engine::Node* content) {
    if (!engine::Layer::init()) return false;
    m_initialised = true;
    // Locks what scrolling takes out of view while clipping is on.
    m_clipNode = wrScissoredNodeWithLock::create();
    m_clipNode->setEnabled(false);
    m_clipNode->setAnchorPoint(engine::Point(0, 0));
    m_clipNode->setPosition(engine::Point(0, 0));
    addChild(m_clipNode);
    // Gives the clip node its size, which setContentNode() needs to compute the bounds and the
    // starting position.
    setDefaultValues();
    setContentNode(content);
    setTouchEnabled(true);
    m_velocitySamples = engine::Array::create();
    for (engine::Retained<wrScrollTimerData>* data : {&m_bounceData, &m_slideData}) {
        *data = wrScrollTimerData::create();
        wrScrollTimer* timer = wrScrollTimer::create(this, kTimerRate);
        // Both timers report to this view, and the user data tells tick() and timerFinished()
        // which motion is meant. The data retains its timer while the timer points back without
        // owning, so there is no retain cycle.
        timer->setUserData(data->get());
        (*data)->setTimer(timer);
    }
    return true;
}

void wrScrollView::setDefaultValues() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    const engine::Size size = scene != nullptr ? scene->getContentSize() : director->getVisibleSize();
    setContentSize(size);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    setPosition(engine::Point(size.width * 0.5f, size.height * 0.5f));
    setClipContent(false);
}

void wrScrollView::setContentSize(const engine::Size& size) {
    engine::Layer::setContentSize(size);
    // Until init() has made the clip node there is nothing to resize or align.
    if (!m_initialised || !m_clipNode) return;
    m_clipNode->setContentSize(size);
    // A new size sends the content back to its aligned start; the scrolled position is not kept.
    reset();
}

void wrScrollView::setContentNode(engine::Node* node) {
    // The node may be the current content, which the removal below could otherwise destroy before
    // it is added again.
    engine::Retained<engine::Node> keep = node;
    // A lock held for a drag or slide passes from the old content to the new one, so that the
    // old one's widgets are not left locked.
    const bool locked = m_contentLocked;
    // Must come before the removal: the walk starts at the view's children and would no longer
    // reach the old content.
    unlockContent();
    if (m_contentNode) m_contentNode->removeFromParentAndCleanup(true);
    m_contentNode = node;
    if (node != nullptr) {
        node->ignoreAnchorPointForPosition(false);
        // Makes the node's position that of its lower-left corner, which the bounds and overslide
        // tests assume.
        node->setAnchorPoint(engine::Point(0, 0));
        m_clipNode->addChild(node);
    }
    if (locked) lockContent();
    reset();
    // What clipping locked of the old content is let go of now, not at the next drawing (which
    // may never come).
    if (m_clipContent) static_cast<wrScissoredNodeWithLock*>(m_clipNode.get())->updateVisibility();
}

void wrScrollView::setVerticalAlignment(wrVerticalAlignment alignment) {
    if (alignment == m_verticalAlignment) return;
    m_verticalAlignment = alignment;
    reset();
}

void wrScrollView::setHorizontalAlignment(wrHorizontalAlignment alignment) {
    if (alignment == m_horizontalAlignment) return;
    m_horizontalAlignment = alignment;
    reset();
}

void wrScrollView::setClipContent(bool clip) {
    m_clipContent = clip;
    if (m_clipNode) m_clipNode->setEnabled(clip);
}

// The bounds are the edges the content has to cover on each axis. Content larger than the view
// must cover all of it: a width of 500 in a view of 300 gives bounds 0 and 300, so x may run from
// -200 to 0. Smaller content gets bounds that fit it exactly: a width of 100, centred, gives 100
// and 200, so x = 100 is its only place at rest and a move either way is an overslide.
void wrScrollView::updateTargetRect() {
    if (!m_contentNode) {
        m_lowerBound = engine::Point();
        m_upperBound = engine::Point();
        return;
    }
    const engine::Size view = m_clipNode->getContentSize();
    const engine::Size content = m_contentNode->boundingBox().size;
    if (view.width > content.width) {
        const float slack = view.width - content.width;
        switch (m_horizontalAlignment) {
            case wrHorizontalAlignmentLeft:
                m_lowerBound.x = 0;
                break;
            case wrHorizontalAlignmentCenter:
                m_lowerBound.x = slack * 0.5f;
                break;
            case wrHorizontalAlignmentRight:
                m_lowerBound.x = slack;
                break;
            default:
                break;
        }
        m_upperBound.x = m_lowerBound.x + content.width;
    } else {
        m_lowerBound.x = 0;
        m_upperBound.x = view.width;
    }
    if (view.height > content.height) {
        const float slack = view.height - content.height;
        switch (m_verticalAlignment) {
            case wrVerticalAlignmentTop:
                // y grows upwards, so the whole slack goes below the content to put it at the top.
                m_lowerBound.y = slack;
                break;
            case wrVerticalAlignmentCenter:
                m_lowerBound.y = slack * 0.5f;
                break;
            case wrVerticalAlignmentBottom:
                m_lowerBound.y = 0;
                break;
            default:
                break;
        }
        m_upperBound.y = m_lowerBound.y + content.height;
    } else {
        m_lowerBound.y = 0;
        m_upperBound.y = view.height;
    }
}

void wrScrollView::reset() {
    // Comes first, since content that fits in the view starts at the lower bound computed here.
    updateTargetRect();
    if (!m_contentNode) return;
    const engine::Size view = m_clipNode->getContentSize();
    const engine::Size content = m_contentNode->boundingBox().size;
    engine::Point start;
    if (content.width <= view.width) {
        start.x = m_lowerBound.x;
    } else {
        switch (m_horizontalAlignment) {
            case wrHorizontalAlignmentLeft:
                start.x = 0;
                break;
            case wrHorizontalAlignmentCenter:
                // With a view of 300 and content of 500 this is -100, the middle of the allowed
                // range from -200 to 0.
                start.x = (view.width - content.width) * 0.5f;
                break;
            case wrHorizontalAlignmentRight:
                start.x = view.width - content.width;
                break;
            default:
                start.x = 0;
                break;
        }
    }
    if (content.height <= view.height) {
        start.y = m_lowerBound.y;
    } else {
        switch (m_verticalAlignment) {
            case wrVerticalAlignmentTop:
                start.y = view.height - content.height;
                break;
            case wrVerticalAlignmentCenter:
                start.y = (view.height - content.height) * 0.5f;
                break;
            case wrVerticalAlignmentBottom:
                start.y = 0;
                break;
            default:
                start.y = 0;
                break;
        }
    }
    changeContentPosition(start);
}

void wrScrollView::setContentPosition(const engine::Point& relative) {
    if (!m_contentNode) return;
    // The node's own size is also what changeContentPosition() divides by, so a fraction reported
    // to the delegate can be passed back here to restore that position.
    const engine::Size size = m_contentNode->getContentSize();
    m_contentNode->setPosition(engine::Point(relative.x * size.width, relative.y * size.height));
}

void wrScrollView::changeContentPosition(const engine::Point& position) {
    if (!m_contentNode) return;
    m_contentNode->setPosition(position);
    if (m_delegate == nullptr) return;
    const engine::Size size = m_contentNode->getContentSize();
    m_delegate->scrollViewDidScroll(engine::Point(size.width != 0 ? position.x / size.width : 0,
                                                  size.height != 0 ? position.y / size.height : 0),
                                    this);
}

void wrScrollView::lock() {
    resetTouch();
    m_locked = true;
}

void wrScrollView::unlock() {
    m_locked = false;
}

// Stage and frames

void wrScrollView::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

void wrScrollView::onExit() {
    // Moves and the end of a touch still under way no longer match the current touch after this
    // and are ignored.
    resetTouch();
    // The running flags stay set, so a slide or spring-back halts here and goes on after the next
    // onEnter().
    unscheduleUpdate();
    engine::Layer::onExit();
}

void wrScrollView::update(float dt) {
    // The delegate may release the view while being told, and m_pendingOffset is still written
    // afterwards.
    engine::Retained<wrScrollView> keep(this);
    // Both timers run before the offset is applied, so that their ticks count in this frame. A
    // spring-back started by the end of the slide below takes its first step in the next frame.
    if (m_bounceData->getRunning()) m_bounceData->getTimer()->update(dt);
    if (m_slideData->getRunning()) m_slideData->getTimer()->update(dt);
    // Runs in every frame, so the delegate is told even when the offset is zero.
    if (m_contentNode) changeContentPosition(m_contentNode->getPosition() + m_pendingOffset);
    m_pendingOffset = engine::Point();
}

// Touches

void wrScrollView::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, INT_MIN, false);
}

bool wrScrollView::isVisibleUpToRoot() const {
    // A node's own flag stays true when an ancestor is hidden, so the whole chain is checked.
    for (const engine::Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool wrScrollView::touchBegan(engine::Touch* touch) {
    // One touch at a time, and none during a spring-back, which has to finish. A slide does not
    // refuse the touch: onNewTouch() below stops it under the finger.
    if (m_bouncing || m_locked || !m_contentNode || !isVisibleUpToRoot() || m_currentTouch) return false;
    const engine::Point local = convertTouchToNodeSpace(touch);
    const engine::Size size = getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
    onNewTouch();
    m_currentTouch = touch;
    m_dragging = false;
    return true;
}

void wrScrollView::touchMoved(engine::Touch* touch) {
    // The current touch is retained, so an equal pointer cannot be a new touch at a reused
    // address.
    if (touch == nullptr || touch != m_currentTouch.get()) return;
    const engine::Point step = getDelta(touch);
    if (!m_dragging) {
        // The distance is in points and the threshold in pixels: with a scale factor of 2, a
        // finger 9 points from its start counts as 18 pixels and is still a tap, while 10 points
        // start the drag.
        const float pixels =
            getSummaryDelta(touch).length() * engine::Director::getInstance()->getContentScaleFactor();
        if (pixels < kDragThresholdPixels) return;
        m_dragging = true;
        lockContent();
    }
    // Movement made below the threshold is not caught up; the content follows from the step that
    // crossed it.
    scrollWithDelta(step);
}

void wrScrollView::touchEnded(engine::Touch* touch) {
    if (touch == nullptr || touch != m_currentTouch.get()) return;
    engine::Retained<wrScrollView> keep(this);
    if (m_dragging) {
        // The last step comes first because it refreshes the overslide flags and velocity samples
        // that the next two calls use. The content stays locked after them; the end of the motion
        // they start unlocks it.
        scrollWithDelta(getDelta(touch));
        compensateOverslide(m_horizontalOverslide | m_verticalOverslide);
        runSliding();
    } else if (m_contentNode && !m_bouncing) {
        // A tap that stopped a slide past a bound: the content goes back within its bounds.
        const engine::Point p = effectivePosition();
        compensateOverslide(testHorizontalOverslide(p.x) | testVerticalOverslide(p.y));
    }
    resetTouch();
}

void wrScrollView::touchCancelled(engine::Touch* touch) {
    // Cancelled touches need the same ending: overslid content has to return, and locked content
    // is unlocked only when a motion ends.
    touchEnded(touch);
}

engine::Point wrScrollView::getDelta(engine::Touch* touch) const {
    return convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
}

engine::Point wrScrollView::getSummaryDelta(engine::Touch* touch) const {
    return convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getStartLocation());
}

void wrScrollView::resetTouch() {
    m_currentTouch.reset();
    m_dragging = false;
}

void wrScrollView::onNewTouch() {
    m_bounceData->setRunning(false);
    m_slideData->setRunning(false);
    m_bouncing = false;
    // The motions stopped above will not reach timerFinished(), which would have unlocked the
    // content.
    unlockContent();
    // Steps of an earlier drag must not add to the speed of the next slide.
    m_velocitySamples->removeAllObjects();
}

// Movement

engine::Point wrScrollView::effectivePosition() const {
    // Several steps can arrive within one frame, so tests and targets must count those not yet
    // applied or they would work from an outdated position.
    return m_contentNode ? m_contentNode->getPosition() + m_pendingOffset : m_pendingOffset;
}

int wrScrollView::testHorizontalOverslide(float x) const {
    if (!m_contentNode) return kOverslideNone;
    const float width = m_contentNode->boundingBox().size.width;
    // With bounds 0 and 300 and a width of 500, x = 10 leaves a gap at the left, and x = -210 puts
    // the right edge at 290, short of 300.
    if (x > m_lowerBound.x) return kOverslideLeft;
    if (m_upperBound.x > x + width) return kOverslideRight;
    return kOverslideNone;
}

int wrScrollView::testVerticalOverslide(float y) const {
    if (!m_contentNode) return kOverslideNone;
    const float height = m_contentNode->boundingBox().size.height;
    // Content raised too far, with a gap below it, counts as kOverslideTop; compensateOverslide()
    // reads the flags the same way.
    if (y > m_lowerBound.y) return kOverslideTop;
    if (m_upperBound.y > y + height) return kOverslideBottom;
    return kOverslideNone;
}

void wrScrollView::updateWithDelta(engine::Point delta) {
    if (!m_scrollHorizontal) delta.x = 0;
    if (!m_scrollVertical) delta.y = 0;
    // The flags are judged from the full step, and the whole step is then damped, even the part
    // before the bound. With a lower bound of 0, a step of 5 from x = -1 aims at 4, is flagged
    // left, shrinks to 2 and ends at 1.
    const engine::Point candidate = effectivePosition() + delta;
    m_horizontalOverslide = testHorizontalOverslide(candidate.x);
    m_verticalOverslide = testVerticalOverslide(candidate.y);
    if (m_horizontalOverslide != kOverslideNone) delta.x *= kOverslideDamping;
    if (m_verticalOverslide != kOverslideNone) delta.y *= kOverslideDamping;
    m_pendingOffset += delta;
}

void wrScrollView::scrollWithDelta(const engine::Point& delta) {
    // Keeps the ten newest steps: with ten stored, the oldest goes first.
    if (m_velocitySamples->count() > kMaxVelocitySamples - 1) m_velocitySamples->removeObjectAtIndex(0);
    // Stored before masking and damping, so the samples hold the finger's speed, not the
    // content's.
    m_velocitySamples->addObject(wrValue::createWithPoint(delta));
    updateWithDelta(delta);
}

engine::Point wrScrollView::getAverageVelocity() const {
    engine::Point sum;
    for (engine::Object* element : *m_velocitySamples) sum += static_cast<wrValue*>(element)->getPointValue();
    // The divisor stays 10 when fewer steps are stored, which weakens short flicks: three steps of
    // 10 points average 3, not 10.
    return sum * (1.0f / kMaxVelocitySamples);
}

void wrScrollView::restart(wrScrollTimerData* data, float duration, const engine::Point& velocity) {
    data->getTimer()->reset();
    data->getTimer()->setDuration(duration);
    data->setVelocity(velocity);
    data->setRunning(true);
}

void wrScrollView::runSliding() {
    // With both axes past their bounds the spring-back does all the moving.
    if (m_horizontalOverslide != kOverslideNone && m_verticalOverslide != kOverslideNone) return;
    // An average of 10 points per frame becomes 600 per second; over the 0.5 eased seconds that is
    // 300 points, if no bound is met.
    engine::Point velocity = getAverageVelocity() * kFramesPerSecond;
    // An overslid axis belongs to the spring-back, and a slide on it would push against that.
    if (m_horizontalOverslide != kOverslideNone) velocity.x = 0;
    if (m_verticalOverslide != kOverslideNone) velocity.y = 0;
    restart(m_slideData, kSlideDuration, velocity);
    m_slideCut = false;
}

bool wrScrollView::compensateOverslide(int flags) {
    if (flags == kOverslideNone || !m_contentNode) return false;
    const engine::Point current = effectivePosition();
    const engine::Size content = m_contentNode->boundingBox().size;
    engine::Point target = current;
    if (flags & kOverslideLeft) {
        target.x = m_lowerBound.x;
    } else if (flags & kOverslideRight) {
        target.x = m_upperBound.x - content.width;
    }
    if (flags & kOverslideTop) {
        target.y = m_lowerBound.y;
    } else if (flags & kOverslideBottom) {
        target.y = m_upperBound.y - content.height;
    }
    // Content 30 points past the left bound gets -30 * 5 = -150 points per second, which over 0.2
    // s brings it back by exactly 30.
    restart(m_bounceData, kBounceDuration, (target - current) * kBounceSpeed);
    m_bouncing = true;
    // Kept for timerFinished(), which checks whether this spring-back already covers the axes a
    // slide left overslid.
    m_bounceFlags = flags;
    return true;
}

void wrScrollView::tick(float delta, wrScrollTimer* timer) {
    auto* data = static_cast<wrScrollTimerData*>(timer->getUserData());
    const engine::Point displacement = data->getVelocity() * delta;
    if (data == m_slideData.get()) {
        updateWithDelta(displacement);
        // The first overslide cuts the remaining slide to 0.05 s; m_slideCut makes this happen
        // once, as a reset at every tick would keep the timer from ending. At 600 points per
        // second the rest is 30 points, damped to 12 beyond the bound.
        if (!m_slideCut &&
            (m_horizontalOverslide != kOverslideNone || m_verticalOverslide != kOverslideNone)) {
            timer->reset();
            timer->setDuration(kSlideCutDuration);
            m_slideCut = true;
        }
    } else {
        // Skips the axis mask and the damping of updateWithDelta(): the velocity was computed for
        // the exact distance, and damped steps would stop short of the bound.
        m_pendingOffset += displacement;
    }
}

void wrScrollView::timerFinished(wrScrollTimer* timer) {
    auto* data = static_cast<wrScrollTimerData*>(timer->getUserData());
    data->setRunning(false);
    if (data == m_slideData.get()) {
        // Set by the slide's last tick, which the timer delivers just before this call.
        const int flags = m_horizontalOverslide | m_verticalOverslide;
        // A spring-back already running along every overslid axis is left to finish (and
        // unlock); restarting it would start its easing over and make it take longer.
        if (m_bouncing && (flags & ~axesOf(m_bounceFlags)) == 0) return;
        // The content stays locked until the spring-back started here ends.
        if (compensateOverslide(flags)) return;
        unlockContent();
    } else {
        m_bouncing = false;
        unlockContent();
    }
}

// Locking of the content

void wrScrollView::lockContent() {
    // Keeps locking and unlocking paired when a drag starts on content that is already locked.
    if (m_contentLocked) return;
    recursivelyLock(getChildren());
    m_contentLocked = true;
}

void wrScrollView::unlockContent() {
    if (!m_contentLocked) return;
    recursivelyUnlock(getChildren());
    m_contentLocked = false;
}

void wrScrollView::recursivelyLock(engine::Array* children) {
    // The callback carries the same direction down the tree, so a walk that locks never unlocks
    // further down.
    lockElements(children, true, [this](engine::Array* grandchildren) { recursivelyLock(grandchildren); });
}

void wrScrollView::recursivelyUnlock(engine::Array* children) {
    lockElements(children, false, [this](engine::Array* grandchildren) { recursivelyUnlock(grandchildren); });
}

}  // namespace wrenlib
