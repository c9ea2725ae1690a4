/*
 * Implements the scene graph: ownership and order of children, cached transforms, stage events,
 * scheduling and drawing. Stage events run down the tree over retained snapshots, and each step
 * checks again that the child still belongs to the node, because handlers may change the tree. The
 * running flag links the parts: it decides whether a new child enters at once and whether new
 * callbacks and actions start paused. Geometry setters only mark the local transform dirty; it is
 * rebuilt on the next request, and visit() combines it with the parent's transform before drawing.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// The children as they are now, retained, so callbacks may change the tree while we walk it.
std::vector<Retained<Node>> snapshot(const Array* children) {
    std::vector<Retained<Node>> nodes;
    // A node that never had a child has no array; the empty result spares callers the check.
    if (!children) return nodes;
    nodes.reserve(children->count());
    for (Object* o : *children) nodes.emplace_back(static_cast<Node*>(o));
    return nodes;
}
} // namespace

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Node::init() { return true; }

// Both managers are kept in retained members, so they are still there when the destructor
// deregisters the node.
Node::Node() {
    Director* director = Director::getInstance();
    m_scheduler = director->getScheduler();
    m_actionManager = director->getActionManager();
}

Node::~Node() {
    // Neither the scheduler nor the action manager retains its targets between frames.
    if (m_scheduler) m_scheduler->unscheduleAllForTarget(this);
    if (m_actionManager) m_actionManager->removeTarget(this);
    if (m_children) {
        // Children retained elsewhere outlive this node and must not keep a dangling parent
        // pointer.
        for (Object* o : *m_children) static_cast<Node*>(o)->m_parent = nullptr;
    }
}

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0); }

// The shorter overloads fill in the child's own z order and tag and end in the three-argument one,
// so overriding that one catches every add.
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child->m_parent || child == this) return;
    if (!m_children) m_children = Array::createWithCapacity(4);
    insertChild(child, zOrder);
    child->m_tag = tag;
    // Set before onEnter(), so the child's handler can already reach its parent and the check
    // after it can tell whether the child was removed.
    child->m_parent = this;
    if (m_running) {
        // The handler may remove the child, which drops the array's reference.
        Retained<Node> keep(child);
        child->onEnter();
        // Until this node's own transition has finished, the child hears of it with the rest.
        if (child->m_parent == this && m_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->m_zOrder = zOrder;
    // After every child of the same or lower z order: equal z orders keep the order of arrival.
    std::size_t index = m_children->count();
    while (index > 0 && static_cast<Node*>(m_children->objectAtIndex(index - 1))->m_zOrder > zOrder) --index;
    // With z orders 0, 0, 1, a new child of z order 0 steps back from index 3 to 2: it lands after
    // both zeros and before the 1.
    m_children->insertObject(child, index);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this || !m_children) return;
    // Removing the child from the array drops a reference that may be the last one.
    Retained<Node> keep(child);
    m_children->removeObject(child);
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
    if (m_parent) {
        // The parent's array must stay sorted, so an attached node moves through its parent; a
        // detached one just stores the value for a later addChild().
        m_parent->reorderChild(this, zOrder);
    } else {
        m_zOrder = zOrder;
    }
}

Node* Node::getChildByTag(int tag) const {
    if (!m_children) return nullptr;
    for (Object* o : *m_children) {
        auto* node = static_cast<Node*>(o);
        if (node->m_tag == tag) return node;
    }
    return nullptr;
}

void Node::detachChild(Node* child, bool cleanup) {
    if (m_running && child->m_running) {
        // Exit handlers run while the parent pointer is still set. Cleanup follows them, so it
        // also stops whatever they scheduled or started on the child.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this || !m_children) return;
    Retained<Node> keep(child);
    // A handler may drop the last outside reference to this node, yet its array is still needed
    // below.
    Retained<Node> self(this);
    detachChild(child, cleanup);
    m_children->removeObject(child);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    if (!m_children || m_children->empty()) return;
    Retained<Node> self(this);
    for (const auto& child : snapshot(m_children.get())) {
        // A handler of an earlier child may already have removed or moved this one.
        if (child->m_parent != this) continue;
        detachChild(child, cleanup);
        m_children->removeObject(child);
    }
}

// --- geometry ---

void Node::setPosition(const Point& position) {
    m_position = position;
    markDirty();
}

void Node::setAnchorPoint(const Point& anchor) {
    if (anchor == m_anchorPoint) return;
    m_anchorPoint = anchor;
    // Derived from both anchor and size, so either setter must recompute it: size (100, 50) with
    // anchor (0.5, 0.5) gives (50, 25).
    m_anchorPointInPoints = Point(m_contentSize.width * anchor.x, m_contentSize.height * anchor.y);
    markDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
    markDirty();
}

void Node::setContentSize(const Size& size) {
    if (size == m_contentSize) return;
    m_contentSize = size;
    m_anchorPointInPoints = Point(size.width * m_anchorPoint.x, size.height * m_anchorPoint.y);
    markDirty();
}

void Node::setScale(float scale) {
    m_scaleX = m_scaleY = scale;
    markDirty();
}

void Node::setScaleX(float scale) {
    m_scaleX = scale;
    markDirty();
}

void Node::setScaleY(float scale) {
    m_scaleY = scale;
    markDirty();
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    markDirty();
}

void Node::setSkewX(float degrees) {
    m_skewX = degrees;
    markDirty();
}

void Node::setSkewY(float degrees) {
    m_skewY = degrees;
    markDirty();
}

AffineTransform Node::nodeToParentTransform() const {
    // The cached members are mutable, which lets this const getter refresh them. Any new field
    // that affects the result has to call markDirty() in its setter.
    if (!m_transformDirty) return m_transform;
    float x = m_position.x;
    float y = m_position.y;
    const Point ap = m_anchorPointInPoints;
    if (m_ignoreAnchorPointForPosition) {
        // Offsets the anchor subtraction below. With anchor (50, 25) and position (10, 20), x and
        // y become 60 and 45, then return to 10 and 20 at scale 1. At scale 2 the origin lands at
        // (-40, -5), so the node grows about its anchor.
        x += ap.x;
        y += ap.y;
    }
    // Clockwise degrees: a counter-clockwise rotation by the negated angle.
    float c = 1, s = 0;
    if (m_rotation != 0) {
        // For 90 degrees clockwise the angle is -pi/2, so c is 0 and s is -1, and the x axis (1,
        // 0) turns to (0, -1), pointing down.
        const float radians = -m_rotation * kRadiansPerDegree;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    const bool skewed = m_skewX != 0 || m_skewY != 0;
    // The anchor point is the centre of rotation and scale: translate by -anchor first.
    if (!skewed && (ap.x != 0 || ap.y != 0)) {
        // The scaled and rotated -anchor, folded straight into the translation. A skewed node
        // can't use this shortcut, since the skew has to act on the anchor offset too.
        x += c * -ap.x * m_scaleX + -s * -ap.y * m_scaleY;
        y += s * -ap.x * m_scaleX + c * -ap.y * m_scaleY;
    }
    AffineTransform t{c * m_scaleX, s * m_scaleX, -s * m_scaleY, c * m_scaleY, x, y};
    if (skewed) {
        const AffineTransform skew{1, std::tan(m_skewY * kRadiansPerDegree), std::tan(m_skewX * kRadiansPerDegree), 1,
                                   0, 0};
        // Skew applies to local points before scale and rotation. The anchor shift is added last
        // to the matrix and thus acts first on a point, making the anchor the centre of the skew
        // as well.
        t = skew.concat(t);
        if (ap.x != 0 || ap.y != 0) t = t.translate(-ap.x, -ap.y);
    }
    m_transform = t;
    m_transformDirty = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Order matters: the node's own transform applies first, then each ancestor's, from the parent
    // outwards.
    for (const Node* p = m_parent; p; p = p->m_parent) t = t.concat(p->nodeToParentTransform());
    return t;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Point Node::convertToNodeSpace(const Point& world) const { return worldToNodeTransform().apply(world); }

Point Node::convertToWorldSpace(const Point& local) const { return nodeToWorldTransform().apply(local); }

// The plain conversion measures from the content's origin; subtracting the anchor makes the anchor
// point (0, 0).
Point Node::convertToNodeSpaceAR(const Point& world) const { return convertToNodeSpace(world) - m_anchorPointInPoints; }

Point Node::convertToWorldSpaceAR(const Point& local) const {
    return convertToWorldSpace(local + m_anchorPointInPoints);
}

Point Node::convertTouchToNodeSpace(Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

Point Node::convertTouchToNodeSpaceAR(Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Point();
}

// --- stage ---

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their handlers enters at once
    // through addChild().
    m_running = true;
    m_transitionFinished = false;
    resumeSchedulerAndActions();
    for (const auto& child : snapshot(m_children.get())) {
        if (!m_running) break; // a child's handler took this node off the stage again
        // A child that is already running, for instance entered through addChild() by a sibling's
        // handler, must not enter twice.
        if (child->m_parent == this && !child->m_running) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    m_transitionFinished = true;
    // Remembers the state at the start: a node that wasn't running still passes the event on, and
    // only losing the stage during the walk ends it.
    const bool running = m_running;
    for (const auto& child : snapshot(m_children.get())) {
        if (running && !m_running) break; // taken off the stage by a child's handler
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    m_transitionFinished = false;
    for (const auto& child : snapshot(m_children.get())) {
        if (child->m_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so anything their handlers schedule on this node starts
    // paused.
    m_running = false;
    m_transitionFinished = false;
    for (const auto& child : snapshot(m_children.get())) {
        if (child->m_parent == this && child->m_running) child->onExit();
    }
}

void Node::cleanup() {
    // Stopping actions and callbacks or cleaning up children may release the last outside
    // reference to this node.
    Retained<Node> self(this);
    stopAllActions();
    unscheduleAllSelectors();
    for (const auto& child : snapshot(m_children.get())) {
        if (child->m_parent == this) child->cleanup();
    }
}

// --- scheduling and actions ---

void Node::setScheduler(Scheduler* scheduler) {
    if (scheduler == m_scheduler.get()) return;
    // The old scheduler has to forget this node now, because the destructor deregisters only from
    // the current one.
    unscheduleAllSelectors();
    m_scheduler = scheduler;
}

void Node::setActionManager(ActionManager* manager) {
    if (manager == m_actionManager.get()) return;
    stopAllActions();
    m_actionManager = manager;
}

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f, Scheduler::kRepeatForever, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, Scheduler::kRepeatForever, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    // The last argument is the paused flag; onEnter() later resumes what was scheduled off stage.
    if (m_scheduler) m_scheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }

void Node::unschedule(SEL_SCHEDULE selector) {
    if (m_scheduler) m_scheduler->unscheduleSelector(selector, this);
}

void Node::unscheduleAllSelectors() {
    if (m_scheduler) m_scheduler->unscheduleAllForTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    if (m_scheduler) m_scheduler->scheduleUpdateForTarget(this, priority, !m_running);
}

void Node::unscheduleUpdate() {
    if (m_scheduler) m_scheduler->unscheduleUpdateForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    if (m_scheduler) m_scheduler->pauseTarget(this);
    if (m_actionManager) m_actionManager->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    if (m_scheduler) m_scheduler->resumeTarget(this);
    if (m_actionManager) m_actionManager->resumeTarget(this);
}

Action* Node::runAction(Action* action) {
    if (!action || !m_actionManager) return nullptr;
    // As with callbacks, an action started off stage waits until onEnter() resumes it.
    m_actionManager->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    if (m_actionManager) m_actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (m_actionManager && action) m_actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (m_actionManager) m_actionManager->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) {
    return m_actionManager ? m_actionManager->getActionByTag(tag, this) : nullptr;
}

unsigned Node::numberOfRunningActions() const {
    // The manager takes a non-const target, hence the cast.
    return m_actionManager ? m_actionManager->numberOfRunningActionsInTarget(const_cast<Node*>(this)) : 0;
}

// --- drawing ---

void Node::visitChildren(bool negative, const AffineTransform& toWorld) {
    if (!m_children) return;
    for (std::size_t i = 0; i < m_children->count(); ++i) {
        auto* child = static_cast<Node*>(m_children->objectAtIndex(i));
        if ((child->m_zOrder < 0) != negative) {
            // Sorting allows the early exit. With z orders -1, 0, 2, the first pass visits -1 and
            // stops at 0; the second skips -1 and visits the others.
            if (negative) break;
            continue;
        }
        child->visit(toWorld);
    }
}

void Node::visit(const AffineTransform& parentToWorld) {
    // Returning here hides the whole subtree, and its draw transforms keep their earlier values.
    if (!m_visible) return;
    m_drawTransform = nodeToParentTransform().concat(parentToWorld);
    // Children receive a local copy by reference, so a change to the member during the walk can't
    // alter what later siblings get.
    const AffineTransform toWorld = m_drawTransform;
    visitChildren(true, toWorld);
    draw();
    visitChildren(false, toWorld);
}

} // namespace engine
