#pragma once

#include "engine/base/Retained.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"

namespace wrenlib {

class wrPopupNodeDelegate;

// Darkens the whole visible screen with a translucent black layer and shows, centred on it, the
// node its delegate supplies. Closed at first; only show and hide open and close it. The popup
// does not take touches itself.
class wrPopupNode : public engine::Node {
public:
    static constexpr unsigned char kBackgroundOpacity = 200;

    // As large as the director's visible area, centred on the running scene.
    static wrPopupNode* create();
    bool init() override;
    ~wrPopupNode() override;

    // Borrowed; the delegate clears itself before it goes away. A new delegate reloads at once
    // while the popup is on stage, else when it enters the stage.
    virtual void setDelegate(wrPopupNodeDelegate* delegate);
    virtual wrPopupNodeDelegate* getDelegate() const { return m_delegate; }
    // Replaces the content node with the delegate's (shown at once when opened).
    virtual void reloadData();
    // Tells the observer, then shows the background and the content; nothing when opened.
    virtual void show();
    // Takes the content away (kept for the next show), tells the observer, hides the background;
    // nothing when closed.
    virtual void hide();
    virtual bool isOpened() const { return m_opened; }

    void onEnter() override;
    void onExit() override;

    engine::LayerColor* getBackground() const { return m_background; }
    engine::Node* getContentNode() const { return m_contentNode; }
    bool isReloadPending() const { return m_reloadPending; }

private:
    wrPopupNodeDelegate* m_delegate = nullptr;
    engine::Retained<engine::LayerColor> m_background;
    engine::Retained<engine::Node> m_contentNode;
    bool m_opened = false;
    bool m_reloadPending = true;
};

}  // namespace wrenlib
