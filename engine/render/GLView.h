#pragma once

#include "engine/base/Object.h"
#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/Retained.h"
#include "engine/base/Size.h"

#include <map>

namespace engine {

class Touch;

enum class ResolutionPolicy {
    // The design canvas is stretched to the frame (aspect ratio not kept).
    ExactFit,
    // Uniform scale by the larger factor: the canvas covers the frame, overflow is cut equally.
    NoBorder,
    // Uniform scale by the smaller factor: the whole canvas shows, with borders.
    ShowAll,
};

// The drawing surface seen by the engine, without any GPU work: frame size in pixels, the
// design resolution and its policy, the scissor box, and the entry of touches. The SDL/GL
// subclass owns the context and overrides the virtual parts.
class GLView : public Object {
public:
    static GLView* create();
    GLView() = default;

    // The view of the surface the host opened (retained; null before one is set). The
    // application hands it to the director when it launches.
    static GLView* getHostView();
    static void setHostView(GLView* view);
    ~GLView() override;

    // Pixels. Without a design resolution the canvas is the frame (scale 1).
    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // Points; the director's window size.
    const Size& getDesignResolutionSize() const { return m_designResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // The part of the canvas that is on screen (equals the canvas except with NoBorder).
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // Pixels per point of the canvas.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Where the canvas lies in the frame, in pixels from the lower-left corner.
    const Rect& getViewPortRect() const { return m_viewPortRect; }

    // Clipping in canvas points; the GL subclass applies it.
    virtual void setScissorEnabled(bool enabled) { m_scissorEnabled = enabled; }
    virtual void setScissorInPoints(float x, float y, float width, float height);
    bool isScissorEnabled() const { return m_scissorEnabled; }
    const Rect& getScissorRect() const { return m_scissorRect; }

    // View pixels (origin top left of the frame) <-> canvas points (origin top left of the
    // canvas): the conversion a touch goes through, and its exact inverse.
    Point convertViewPixelsToPoints(const Point& pixels) const;
    Point convertPointsToViewPixels(const Point& points) const;

    // Touches in view pixels, origin at the top left of the frame. They are converted to canvas
    // points (origin top left) and dispatched through the director's touch dispatcher. A touch
    // keeps its Touch object from began to ended/cancelled; unknown ids are ignored. A begin for
    // an id still in progress first cancels the old touch.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
    // Forgets every touch in progress (without dispatching).
    void resetTouches();

    virtual bool isOpenGLReady() const { return true; }
    // True when frames go to an offscreen surface that nobody watches.
    virtual bool isHeadless() const { return false; }
    virtual void swapBuffers() {}
    // The director ends: release the surface.
    virtual void end() {}

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    void handleTouches(Phase phase, int count, const int ids[], const float xs[], const float ys[]);
    void updateScale();

    Size m_frameSize;
    Size m_designResolutionSize;
    bool m_hasDesignResolution = false;
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    Rect m_viewPortRect;
    bool m_scissorEnabled = false;
    Rect m_scissorRect;
    std::map<int, Retained<Touch>> m_touches;
};

} // namespace engine
