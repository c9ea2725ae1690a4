#pragma once

#include "engine/scene/TargetedTouchDelegate.h"
#include "kit/ui/wrLockableProtocol.h"
#include "kit/widgets/wrButtonDef.h"
#include "kit/widgets/wrNode.h"

namespace wrenlib {

// The kit's push button. It shows one of up to three state nodes (normal, selected, disabled;
// each centred on the button), claims a single touch that begins on the shown node, follows it
// in and out, and calls its target's handler when the touch ends on it. Without state nodes the
// button is a plain area (its own content rectangle) whose children are always visible.
//
// Locks nest: every lock() needs an unlock(). A press ends without a click on release outside,
// cancel, lock, a change of enabled state and leaving the stage.
class wrButton : public wrNode, public wrLockableProtocol, public engine::TargetedTouchDelegate {
public:
    enum State { kStateNormal = 0, kStateDisabled = 1, kStatePressedInside = 2, kStatePressedOutside = 3 };
    static constexpr int kTouchPriority = -128;

    static wrButton* create(wrButtonDef* def);

    // The target is borrowed; its owner clears it before it goes away.
    virtual engine::Object* getTarget() const { return m_target; }
    virtual void setTarget(engine::Object* target) { m_target = target; }
    virtual wrButtonHandler getSelector() const { return m_selector; }
    virtual void setSelector(wrButtonHandler selector) { m_selector = selector; }
    virtual bool getLocked() const { return m_lockCount > 0; }
    // A change resets the button (a press ends without a click).
    virtual void setEnabled(bool enabled);
    virtual bool getEnabled() const { return m_enabled; }
    // Dump fields: whether it is enabled.
    void appendDumpFields(std::string& line) const override;
    // While on stage, a change registers with (or leaves) the touch dispatcher.
    virtual void setTouchEnabled(bool enabled);
    virtual bool getTouchEnabled() const { return m_touchEnabled; }
    void lock() override;
    void unlock() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    using wrNode::init;
    virtual bool init(wrButtonDef* def);
    // Priority -128, swallowing the touches it claims.
    virtual void registerWithTouchDispatcher();
    // Centres the node on the button, hides it and adds it as a child (null is ignored).
    virtual void addNode(engine::Node* node);
    // Hides every state node, then shows getCurrentNode().
    virtual void updateVisibility();
    // The node for the state: disabled, selected (when pressed inside), else normal; the button
    // itself when that node is missing.
    virtual engine::Node* getCurrentNode();
    // Forgets the touch; normal or disabled state.
    virtual void onButtonReset();
    virtual void onButtonSelected() {}
    virtual void onButtonUnselected() {}
    // Calls the handler on the target, if any.
    virtual void onButtonClicked();

    void onEnter() override;
    void onExit() override;

    int getState() const { return m_state; }
    int getLockCount() const { return m_lockCount; }
    engine::Node* getNodeNormal() const { return m_nodeNormal; }
    engine::Node* getNodeSelected() const { return m_nodeSelected; }
    engine::Node* getNodeDisabled() const { return m_nodeDisabled; }

private:
    void setState(int state);
    bool isVisibleUpToRoot() const;

    engine::Object* m_target = nullptr;
    wrButtonHandler m_selector = nullptr;
    engine::Node* m_nodeNormal = nullptr;
    engine::Node* m_nodeSelected = nullptr;
    engine::Node* m_nodeDisabled = nullptr;
    int m_state = kStateNormal;
    engine::Touch* m_currentTouch = nullptr;
    bool m_touchEnabled = false;
    bool m_enabled = true;
    int m_lockCount = 0;
};

} // namespace wrenlib
