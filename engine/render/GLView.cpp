/*
 * Maps between frame pixels and the design canvas, and turns raw touch input into dispatched Touch
 * objects. A change of frame or design size runs updateScale, which derives the scales and
 * viewport that the visible area and both conversions read. The four touch entry points differ
 * only in the phase they pass to handleTouches. That method converts positions, updates the table
 * of touches by id, and only then calls the dispatcher.
 */
#include "engine/render/GLView.h"

#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

#include <algorithm>
#include <vector>

namespace engine {

GLView* GLView::create() {
    auto* view = new GLView();
    view->autorelease();
    return view;
}

GLView::~GLView() = default;

namespace {
// Never destroyed at exit: the host drops the view itself while GL is still up.
Retained<GLView>& hostView() {
    static auto* view = new Retained<GLView>();
    return *view;
}
} // namespace

GLView* GLView::getHostView() { return hostView().get(); }

void GLView::setHostView(GLView* view) { hostView() = view; }

void GLView::resetTouches() { m_touches.clear(); }

void GLView::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    // Until a design resolution is set, the canvas follows each new frame size, which keeps the
    // scale at 1.
    if (!m_hasDesignResolution) m_designResolutionSize = m_frameSize;
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    m_designResolutionSize = Size(width, height);
    m_policy = policy;
    m_hasDesignResolution = true;
    updateScale();
}

void GLView::updateScale() {
    const Size& design = m_designResolutionSize;
    // An empty canvas would divide by zero below.
    if (design.width <= 0 || design.height <= 0) {
        m_scaleX = m_scaleY = 1.0f;
        m_viewPortRect = Rect(0, 0, m_frameSize.width, m_frameSize.height);
        return;
    }
    // With a 480 x 320 canvas in a 960 x 480 frame the factors are 2 and 1.5. ExactFit keeps both.
    // NoBorder uses 2, giving a 960 x 640 viewport at (0, -80). ShowAll uses 1.5, giving 720 x 480
    // at (120, 0).
    m_scaleX = m_frameSize.width / design.width;
    m_scaleY = m_frameSize.height / design.height;
    if (m_policy == ResolutionPolicy::NoBorder) m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
    if (m_policy == ResolutionPolicy::ShowAll) m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
    const float w = design.width * m_scaleX;
    const float h = design.height * m_scaleY;
    m_viewPortRect = Rect((m_frameSize.width - w) / 2, (m_frameSize.height - h) / 2, w, h);
}

Size GLView::getVisibleSize() const {
    if (m_policy == ResolutionPolicy::NoBorder && m_scaleX > 0 && m_scaleY > 0) {
        // In the NoBorder example above this is 480 x 240 points, and the visible origin is (0,
        // 40): 40 points are cut at the top and at the bottom.
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    }
    return m_designResolutionSize;
}

Point GLView::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::NoBorder && m_scaleX > 0 && m_scaleY > 0) {
        const Size visible = getVisibleSize();
        return Point((m_designResolutionSize.width - visible.width) / 2,
                     (m_designResolutionSize.height - visible.height) / 2);
    }
    return Point();
}

void GLView::setScissorInPoints(float x, float y, float width, float height) {
    m_scissorRect = Rect(x, y, width, height);
}

Point GLView::convertViewPixelsToPoints(const Point& pixels) const {
    // The canvas is centred, so its margin from the bottom equals the one from the top and the
    // viewport origin also serves top-left coordinates. A touch in a ShowAll border converts to a
    // point outside the canvas.
    return Point((pixels.x - m_viewPortRect.origin.x) / m_scaleX, (pixels.y - m_viewPortRect.origin.y) / m_scaleY);
}

Point GLView::convertPointsToViewPixels(const Point& points) const {
    return Point(points.x * m_scaleX + m_viewPortRect.origin.x, points.y * m_scaleY + m_viewPortRect.origin.y);
}

void GLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Began, count, ids, xs, ys);
}

void GLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Moved, count, ids, xs, ys);
}

void GLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Ended, count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::Cancelled, count, ids, xs, ys);
}

void GLView::handleTouches(Phase phase, int count, const int ids[], const float xs[], const float ys[]) {
    if (count <= 0 || !ids || !xs || !ys) return;
    // Keeps the view alive if a touch handler lets go of it during the dispatch.
    Retained<GLView> self(this);
    // Keep every Touch alive for the whole dispatch, also those we forget below.
    std::vector<Retained<Touch>> held;
    std::vector<Touch*> touches;
    std::vector<Touch*> stale; // begun again before they ended: their claimers hear a cancel first
    for (int i = 0; i < count; ++i) {
        // Frame pixels (top left) -> canvas points (top left of the canvas).
        const Point canvas = convertViewPixelsToPoints(Point(xs[i], ys[i]));
        const float x = canvas.x;
        const float y = canvas.y;
        auto found = m_touches.find(ids[i]);
        Touch* touch = nullptr;
        if (phase == Phase::Began) {
            // A repeated begin for an id still in progress (its end was lost) cancels the old
            // touch, so that no claimer keeps following it, and starts a fresh one.
            if (found != m_touches.end()) {
                // Held before the table entry is overwritten below; otherwise the last reference
                // could go and leave a dangling pointer in stale.
                held.push_back(found->second);
                stale.push_back(found->second.get());
            }
            Retained<Touch> fresh(new Touch());
            // Drops the reference from new, so that only the holders own the touch.
            fresh->release();
            m_touches[ids[i]] = fresh;
            touch = fresh.get();
        } else if (found != m_touches.end()) {
            touch = found->second.get();
        }
        // A move, end or cancel whose id is not in the table is skipped.
        if (!touch) continue;
        touch->setTouchInfo(ids[i], x, y);
        held.emplace_back(touch);
        touches.push_back(touch);
        // The id is free before handlers run, while held keeps the object valid for them.
        if (phase == Phase::Ended || phase == Phase::Cancelled) m_touches.erase(ids[i]);
    }
    if (touches.empty()) return;
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (!dispatcher) return;
    // Claimers of a lost touch must let go before they are offered the new one with the same id.
    if (!stale.empty()) dispatcher->touchesCancelled(stale);
    switch (phase) {
    case Phase::Began: dispatcher->touchesBegan(touches); break;
    case Phase::Moved: dispatcher->touchesMoved(touches); break;
    case Phase::Ended: dispatcher->touchesEnded(touches); break;
    case Phase::Cancelled: dispatcher->touchesCancelled(touches); break;
    }
}

} // namespace engine
