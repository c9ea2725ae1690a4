#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/TargetedTouchDelegate.h"

#include <climits>

namespace engine {

// A node that can receive single (targeted) touches: while touch is enabled and the layer is on
// stage, it is registered with the director's touch dispatcher with its priority (lower numbers
// are asked first) and swallow flag (a claimed touch goes to nobody else). Its content size is
// the window size; it ignores its anchor point for positioning.
class Layer : public Node, public TargetedTouchDelegate {
public:
    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    virtual void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    // Default: a targeted delegate with the layer's priority and swallow flag.
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

private:
    void unregisterFromTouchDispatcher();

    bool m_touchEnabled = false;
    bool m_registered = false;
    int m_touchPriority = 0;
    bool m_swallowsTouches = true;
};

} // namespace engine
