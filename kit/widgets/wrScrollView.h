#pragma once

#include "engine/base/Array.h"
#include "engine/base/Retained.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "kit/ui/wrLockableProtocol.h"
#include "kit/widgets/wrHorizontalAlignment.h"
#include "kit/widgets/wrScissoredNode.h"
#include "kit/widgets/wrScrollTimerData.h"
#include "kit/widgets/wrScrollTimerDelegate.h"
#include "kit/widgets/wrVerticalAlignment.h"

namespace wrenlib {

class wrScrollViewDelegate;

// Shows a content node through a rectangle and lets the player drag it along the allowed axes.
// A drag starts once the finger has moved 20 pixels; from then on every lockable widget inside
// is locked (so the drag never ends in a press) until the content comes to rest. Released, the
// content slides on with the finger's recent speed for 0.5 s; pulled past its bounds it moves at
// 0.4 of the finger's speed and springs back in 0.2 s. Clipping to the view's rectangle is
// optional; while it is on, lockable widgets scrolled out of view are locked too.
//
// The view asks for touches before every other handler (priority INT_MIN) without swallowing
// them, so widgets inside the content still get theirs. Positions are those of the content's
// lower-left corner in the view, in points.
class wrScrollView : public engine::Layer, public wrLockableProtocol, public wrScrollTimerDelegate {
public:
    // Overslide flags of a candidate content position.
    enum Overslide {
        kOverslideNone = 0,
        kOverslideLeft = 1,    // x above the lower bound: a gap at the left
        kOverslideRight = 2,   // the content's right edge short of the upper bound
        kOverslideBottom = 4,  // the content's top edge short of the upper bound
        kOverslideTop = 8,     // y above the lower bound
    };
    static constexpr float kDragThresholdPixels = 20;
    static constexpr float kOverslideDamping = 0.4f;
    static constexpr float kSlideDuration = 0.5f;
    static constexpr float kSlideCutDuration = 0.05f;
    static constexpr float kBounceDuration = 0.2f;
    static constexpr std::size_t kMaxVelocitySamples = 10;

    // The view takes the running scene's size (the director's visible size when no scene
    // runs) and sits at its centre; the content may be null.
    static wrScrollView* create(engine::Node* content);
    // Unlocks the content it still holds locked (the content may outlive the view).
    ~wrScrollView() override;

    // Borrowed; the delegate clears itself before it goes away.
    virtual wrScrollViewDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(wrScrollViewDelegate* delegate) { m_delegate = delegate; }
    virtual bool getScrollVertical() const { return m_scrollVertical; }
    virtual void setScrollVertical(bool scroll) { m_scrollVertical = scroll; }
    virtual bool getScrollHorizontal() const { return m_scrollHorizontal; }
    virtual void setScrollHorizontal(bool scroll) { m_scrollHorizontal = scroll; }
    virtual wrVerticalAlignment getVerticalAlignment() const { return m_verticalAlignment; }
    virtual wrHorizontalAlignment getHorizontalAlignment() const { return m_horizontalAlignment; }
    virtual bool getLocked() const { return m_locked; }
    virtual bool getClipContent() const { return m_clipContent; }
    // Recomputes the bounds and puts the content at its aligned starting position.
    virtual void reset();
    // Replaces the content (the old one is removed with cleanup); null leaves the view empty.
    virtual void setContentNode(engine::Node* node);
    // Places the content at the fraction of its own size (the delegate is not told).
    virtual void setContentPosition(const engine::Point& relative);
    virtual void setVerticalAlignment(wrVerticalAlignment alignment);
    virtual void setHorizontalAlignment(wrHorizontalAlignment alignment);
    virtual void setClipContent(bool clip);
    // Forgets the current touch and refuses new ones; a running slide or spring-back goes on.
    void lock() override;
    void unlock() override;
    void timerFinished(wrScrollTimer* timer) override;
    void tick(float delta, wrScrollTimer* timer) override;
    using engine::Layer::init;
    virtual bool init(engine::Node* content);
    virtual void setDefaultValues();
    // The bounds of the content's position (see getLowerBound).
    virtual void updateTargetRect();
    // Places the content and tells the delegate.
    virtual void changeContentPosition(const engine::Point& position);

    // Advances the spring-back and the slide, then applies the movement gathered since the last
    // frame.
    void update(float dt) override;
    void setContentSize(const engine::Size& size) override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    // Movement of the touch since its previous location, in the view's space.
    engine::Point getDelta(engine::Touch* touch) const;
    // Movement of the touch since it began, in the view's space.
    engine::Point getSummaryDelta(engine::Touch* touch) const;
    // The stored drag steps summed and divided by 10, in points per frame.
    engine::Point getAverageVelocity() const;
    void resetTouch();
    void onNewTouch();
    void runSliding();
    int testHorizontalOverslide(float x) const;
    int testVerticalOverslide(float y) const;
    // Masks the movement by the allowed axes, damps it past a bound and gathers it for the next
    // frame.
    void updateWithDelta(engine::Point delta);
    // Stores the drag step as a velocity sample, then updateWithDelta.
    void scrollWithDelta(const engine::Point& delta);
    // Starts a spring-back that undoes the overslide; false (nothing started) without flags.
    bool compensateOverslide(int flags);
    void lockContent();
    void unlockContent();
    void recursivelyLock(engine::Array* children);
    void recursivelyUnlock(engine::Array* children);

    engine::Node* getContentNode() const { return m_contentNode; }
    wrScissoredNode* getClipNode() const { return m_clipNode; }
    // Content positions within bounds: x <= lower.x, x + width >= upper.x, and the same for y.
    const engine::Point& getLowerBound() const { return m_lowerBound; }
    const engine::Point& getUpperBound() const { return m_upperBound; }
    int getHorizontalOverslide() const { return m_horizontalOverslide; }
    int getVerticalOverslide() const { return m_verticalOverslide; }
    bool isDragging() const { return m_dragging; }
    bool isBouncing() const { return m_bouncing; }
    bool isContentLocked() const { return m_contentLocked; }
    engine::Touch* getCurrentTouch() const { return m_currentTouch; }
    wrScrollTimerData* getBounceData() const { return m_bounceData; }
    wrScrollTimerData* getSlideData() const { return m_slideData; }
    engine::Array* getVelocitySamples() const { return m_velocitySamples; }

private:
    // The content's position with the movement not yet applied.
    engine::Point effectivePosition() const;
    bool isVisibleUpToRoot() const;
    void restart(wrScrollTimerData* data, float duration, const engine::Point& velocity);

    wrScrollViewDelegate* m_delegate = nullptr;
    bool m_scrollVertical = false;
    bool m_scrollHorizontal = false;
    wrVerticalAlignment m_verticalAlignment = wrVerticalAlignmentCenter;
    wrHorizontalAlignment m_horizontalAlignment = wrHorizontalAlignmentCenter;
    bool m_locked = false;
    bool m_clipContent = false;
    bool m_initialised = false;
    engine::Retained<wrScissoredNode> m_clipNode;
    engine::Retained<engine::Node> m_contentNode;
    engine::Retained<engine::Touch> m_currentTouch;
    bool m_dragging = false;
    bool m_contentLocked = false;
    engine::Retained<engine::Array> m_velocitySamples;
    engine::Point m_lowerBound;
    engine::Point m_upperBound;
    int m_horizontalOverslide = kOverslideNone;
    int m_verticalOverslide = kOverslideNone;
    engine::Point m_pendingOffset;
    engine::Retained<wrScrollTimerData> m_bounceData;
    engine::Retained<wrScrollTimerData> m_slideData;
    bool m_slideCut = false;
    bool m_bouncing = false;
    // The overslide the running spring-back undoes.
    int m_bounceFlags = kOverslideNone;
};

}  // namespace wrenlib
