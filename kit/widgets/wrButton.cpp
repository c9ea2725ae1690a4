/*
 * Runs a push button as a small state machine driven by one touch. The dispatcher's touch calls
 * change m_state, updateVisibility shows the node getCurrentNode picks for it, and that same node
 * is the area the next touch is tested against. onButtonReset is the common way out of a press:
 * release, cancel, lock, disabling and leaving the stage go through it. Registration with the
 * dispatcher follows both the touch flag and being on stage.
 */
#include "kit/widgets/wrButton.h"

#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace wrenlib {

wrButton* wrButton::create(wrButtonDef* def) {
    auto* button = new wrButton();
    if (!button->init(def)) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool wrButton::init(wrButtonDef* def) {
    if (!wrNode::init(def)) return false;
    if (def == nullptr) return false;
    m_target = def->getTarget();
    m_selector = def->getSelector();
    m_nodeNormal = def->getNodeNormal();
    m_nodeSelected = def->getNodeSelected();
    m_nodeDisabled = def->getNodeDisabled();

    // The size comes first because addNode centres each node by it; a 100 by 40 normal node puts
    // all three at (50, 20).
    if (m_nodeNormal != nullptr) setContentSize(m_nodeNormal->getContentSize());
    addNode(m_nodeNormal);
    addNode(m_nodeSelected);
    addNode(m_nodeDisabled);
    // setEnabled below returns early for an enabled button, so the normal node must be shown here;
    // for a disabled one updateVisibility picks again.
    if (m_nodeNormal != nullptr) m_nodeNormal->setVisible(true);

    // The button starts enabled; a disabled description switches it over through the setter.
    setEnabled(def->getEnabled());
    // Off stage this only records the flag; onEnter does the registration.
    setTouchEnabled(true);
    return true;
}

void wrButton::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    onButtonReset();
}

void wrButton::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher()) {
            dispatcher->removeDelegate(this);
        }
        // The followed touch will not end here any more: end the press, as leaving the stage does.
        if (m_state != kStateNormal) onButtonReset();
    }
}

// Only the first lock can meet a press, as touchBegan refuses touches while the count is above
// zero.
void wrButton::lock() {
    if (m_lockCount == 0 && m_state != kStateNormal) onButtonReset();
    ++m_lockCount;
}

void wrButton::unlock() {
    if (m_lockCount > 0) --m_lockCount;
}

void wrButton::registerWithTouchDispatcher() {
    if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher()) {
        dispatcher->addTargetedDelegate(this, kTouchPriority, true);
    }
}

void wrButton::addNode(engine::Node* node) {
    if (node == nullptr) return;
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(engine::Point(0.5f, 0.5f));
    const engine::Size& size = getContentSize();
    node->setPosition(engine::Point(size.width * 0.5f, size.height * 0.5f));
    node->setVisible(false);
    addChild(node);
}

engine::Node* wrButton::getCurrentNode() {
    engine::Node* node = nullptr;
    if (m_state == kStateDisabled) {
        node = m_nodeDisabled;
    } else if (m_state == kStatePressedInside) {
        node = m_nodeSelected;
    }
    if (node == nullptr) node = m_nodeNormal;
    if (node == nullptr) node = this;
    return node;
}

void wrButton::updateVisibility() {
    for (engine::Node* node : {m_nodeNormal, m_nodeSelected, m_nodeDisabled}) {
        if (node != nullptr) node->setVisible(false);
    }
    engine::Node* current = getCurrentNode();
    // Without any state node getCurrentNode returns the button itself, whose own visibility is not
    // a matter of state and is left alone.
    if (current != this) current->setVisible(true);
}

void wrButton::setState(int state) {
    m_state = state;
}

void wrButton::onButtonReset() {
    // The touch is forgotten even when the state stays the same, so later moves or an end of that
    // touch fail the comparison with m_currentTouch.
    m_currentTouch = nullptr;
    const int state = m_enabled ? kStateNormal : kStateDisabled;
    if (state != m_state) {
        m_state = state;
        updateVisibility();
    }
}

void wrButton::onButtonClicked() {
    if (m_target != nullptr && m_selector != nullptr) (m_target->*m_selector)(this);
}

// The button's own flag says nothing about a hidden ancestor, so the whole parent chain is
// checked.
bool wrButton::isVisibleUpToRoot() const {
    for (const engine::Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool wrButton::touchBegan(engine::Touch* touch) {
    if (m_currentTouch != nullptr) return false;
    if (getLocked()) return false;
    if (!isVisibleUpToRoot()) return false;
    if (m_state != kStateNormal) return false;
    if (!isTouchInsideNode(getCurrentNode(), touch)) return false;
    m_currentTouch = touch;
    setState(kStatePressedInside);
    updateVisibility();
    onButtonSelected();
    return true;
}

void wrButton::touchMoved(engine::Touch* touch) {
    if (touch == nullptr || touch != m_currentTouch) return;
    if (m_state != kStatePressedInside && m_state != kStatePressedOutside) return;
    // Inside is measured on the selected node, if there is one, and outside on the normal one, so
    // with different sizes the edge depends on the current state.
    if (isTouchInsideNode(getCurrentNode(), touch)) {
        if (m_state != kStatePressedInside) {
            setState(kStatePressedInside);
            updateVisibility();
            onButtonSelected();
        }
    } else if (m_state != kStatePressedOutside) {
        setState(kStatePressedOutside);
        updateVisibility();
        onButtonUnselected();
    }
}

void wrButton::touchEnded(engine::Touch* touch) {
    if (touch == nullptr || touch != m_currentTouch) return;
    // The handler may take the button off the stage; keep it alive to the end of the release.
    engine::Retained<wrButton> keep = this;
    // A touch last seen outside still clicks when it ends on the normal node, even without a move
    // in between.
    if ((m_state == kStatePressedInside || m_state == kStatePressedOutside) &&
        isTouchInsideNode(getCurrentNode(), touch)) {
        // If the handler disables or locks the button, the press is reset there and the final
        // reset changes nothing more.
        onButtonClicked();
        onButtonUnselected();
    }
    onButtonReset();
}

void wrButton::touchCancelled(engine::Touch* touch) {
    if (touch == nullptr || touch != m_currentTouch) return;
    onButtonReset();
}

void wrButton::onEnter() {
    if (m_touchEnabled) registerWithTouchDispatcher();
    wrNode::onEnter();
}

void wrButton::onExit() {
    if (m_touchEnabled) {
        if (engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher()) {
            dispatcher->removeDelegate(this);
        }
    }
    // A disabled button passes this test too, but onButtonReset keeps it disabled.
    if (m_state != kStateNormal) onButtonReset();
    wrNode::onExit();
}

void wrButton::appendDumpFields(std::string& line) const {
    wrNode::appendDumpFields(line);
    line += m_enabled ? " enabled=true" : " enabled=false";
}

} // namespace wrenlib
