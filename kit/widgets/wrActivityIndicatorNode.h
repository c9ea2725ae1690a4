#pragma once

#include <jni.h>

#include "engine/base/Retained.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

namespace wrenlib {

// Stands for the platform's busy indicator (a spinner with an optional text, drawn by the host's
// Java side, wrExtrasHelper) while the node is on stage, optionally over a translucent black
// layer. With touch handling switched on (setTouchEnabled) it claims and swallows every touch
// before any other handler. Without the Java side it is a plain node.
class wrActivityIndicatorNode : public engine::Layer {
public:
    static constexpr unsigned char kFadeOpacity = 200;

    static wrActivityIndicatorNode* create(const engine::Size& size);
    using engine::Layer::init;
    bool init(const engine::Size& size);
    ~wrActivityIndicatorNode() override;

    // Shown by the platform indicator (nothing without one).
    virtual void setIndicatorText(const char* text);

    // The fade layer follows the node's size.
    void setContentSize(const engine::Size& size) override;
    // Shows or hides the platform indicator only: the node and its fade layer stay as they are.
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;
    // Priority INT_MIN, swallowing.
    void registerWithTouchDispatcher() override;
    // Claims every touch.
    bool touchBegan(engine::Touch* touch) override;

    bool getFadeEnabled() const { return m_fadeEnabled; }
    // Shows the fade layer exactly when enabled.
    void setFadeEnabled(bool enabled);
    void addActivityIndicator();
    void removeActivityIndicator();

    engine::LayerColor* getFadeLayer() const { return m_fadeLayer; }
    // The Java indicator object (a global reference) while there is one.
    jobject getPlatformIndicator() const { return m_indicator; }

private:
    engine::Retained<engine::LayerColor> m_fadeLayer;
    bool m_fadeEnabled = false;
    jobject m_indicator = nullptr;
};

}  // namespace wrenlib
