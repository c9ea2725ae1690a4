#pragma once

#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/Retained.h"
#include "engine/base/Selectors.h"
#include "engine/base/Size.h"

namespace engine {

class Action;
class ActionManager;
class Scheduler;
class Touch;

// A node of the scene graph. Geometry is in points with y up; rotation and skew in degrees,
// rotation clockwise. The children are retained and kept sorted by z order; children of equal z
// order keep their order of arrival. A node is "running" between onEnter() and onExit().
class Node : public Object {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();

    Node();
    ~Node() override;

    // --- tree ---
    // A child that already has a parent (or null) is ignored. Added to a running node, the child
    // enters the stage at once, and hears onEnterTransitionDidFinish at once too unless the node's
    // own transition has not finished yet (then it hears it together with the node).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // With cleanup, the child's actions and scheduled callbacks (and its subtree's) are stopped.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Moves the child to the end of the children of that z order.
    virtual void reorderChild(Node* child, int zOrder);

    Node* getParent() const { return m_parent; }
    void setParent(Node* parent) { m_parent = parent; }
    // Null until the first child was added; sorted by z order, then order of arrival.
    Array* getChildren() const { return m_children.get(); }
    unsigned getChildrenCount() const { return m_children ? static_cast<unsigned>(m_children->count()) : 0; }
    // The first child with the tag; null when none.
    Node* getChildByTag(int tag) const;

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int getZOrder() const { return m_zOrder; }
    // Reorders the node in its parent.
    virtual void setZOrder(int zOrder);
    Object* getUserObject() const { return m_userObject.get(); }
    void setUserObject(Object* object) { m_userObject = object; }

    // --- geometry ---
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    // In units of the content size: (0, 0) lower left, (1, 1) upper right.
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return m_anchorPoint; }
    const Point& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    // When ignored, the position places the node's origin instead of its anchor point (the
    // anchor point still centres rotation and scale).
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float scale);
    // The x scale (callers that use a uniform scale read it here).
    float getScale() const { return m_scaleX; }
    virtual void setScaleX(float scale);
    float getScaleX() const { return m_scaleX; }
    virtual void setScaleY(float scale);
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setSkewX(float degrees);
    float getSkewX() const { return m_skewX; }
    virtual void setSkewY(float degrees);
    float getSkewY() const { return m_skewY; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    virtual AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().invert(); }
    // Through every ancestor up to the root.
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().invert(); }
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect boundingBox() const;
    Point convertToNodeSpace(const Point& world) const;
    Point convertToWorldSpace(const Point& local) const;
    // Relative to the anchor point.
    Point convertToNodeSpaceAR(const Point& world) const;
    Point convertToWorldSpaceAR(const Point& local) const;
    // The touch's current location (GL coordinates) in this node's space.
    Point convertTouchToNodeSpace(Touch* touch) const;
    Point convertTouchToNodeSpaceAR(Touch* touch) const;

    // --- stage ---
    // onEnter marks the node running, resumes its callbacks and actions, then enters the children.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    // onExit pauses the node's callbacks and actions, marks it not running, then exits the children.
    virtual void onExit();
    // Stops the actions and scheduled callbacks of the node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- scheduling and actions (the director's by default) ---
    void setScheduler(Scheduler* scheduler);
    Scheduler* getScheduler() const { return m_scheduler.get(); }
    void setActionManager(ActionManager* manager);
    ActionManager* getActionManager() const { return m_actionManager.get(); }

    // Callbacks scheduled on a node that is not running stay paused until it enters.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Returns the action (borrowed); null for null.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    unsigned numberOfRunningActions() const;

    // --- drawing ---
    // Computes the draw transform, then visits the children of z < 0, draws itself, then visits
    // the children of z >= 0; does nothing when invisible.
    virtual void visit(const AffineTransform& parentToWorld);
    virtual void draw() {}
    // Node-to-world as of the current visit.
    const AffineTransform& getDrawTransform() const { return m_drawTransform; }

    // --- inspection (the host's state dumps) ---
    // The name the node was built under (the UI builder sets it); empty when none.
    const std::string& getBuildName() const { return m_buildName; }
    void setBuildName(std::string name) { m_buildName = std::move(name); }
    // Appends the node's own state to one dump line as " key=value" fields (a label its text, a
    // toggle its state, ...). Subclasses with state worth seeing override it and call the base.
    virtual void appendDumpFields(std::string& line) const {}

protected:
    // Detaches a child: exit when running, cleanup when asked, no parent; the caller removes it
    // from the children array.
    void detachChild(Node* child, bool cleanup);
    void visitChildren(bool negative, const AffineTransform& toWorld);

private:
    void insertChild(Node* child, int zOrder);
    void markDirty() { m_transformDirty = true; }

    Node* m_parent = nullptr;
    Retained<Array> m_children;
    std::string m_buildName;
    int m_tag = kInvalidTag;
    int m_zOrder = 0;
    Retained<Object> m_userObject;

    Point m_position;
    Point m_anchorPoint;
    Point m_anchorPointInPoints;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    float m_skewX = 0.0f;
    float m_skewY = 0.0f;
    bool m_visible = true;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_running = false;
    bool m_transitionFinished = false; // between onEnterTransitionDidFinish and the next exit step

    mutable bool m_transformDirty = true;
    mutable AffineTransform m_transform;
    AffineTransform m_drawTransform;

    Retained<Scheduler> m_scheduler;
    Retained<ActionManager> m_actionManager;
};

} // namespace engine
