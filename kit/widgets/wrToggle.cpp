/*
 * Shows one button out of several and steps to the next when the click handler agrees. The array
 * m_buttons holds the states in order and m_state is the index of the visible one, so both must
 * change together through setState. Each button has the toggle as its target: a click arrives in
 * onButtonClicked, which asks the toggle's own target and then advances. Enabling and locking are
 * passed on to the buttons, visible or hidden.
 */
#include "kit/widgets/wrToggle.h"

#include "kit/widgets/wrButton.h"

namespace wrenlib {

wrToggle* wrToggle::create(wrToggleDef* def) {
    auto* toggle = new wrToggle();
    if (!toggle->init(def)) {
        toggle->release();
        return nullptr;
    }
    toggle->autorelease();
    return toggle;
}

wrToggle::~wrToggle() {
    // The array is missing when init failed before making it.
    if (!m_buttons) return;
    for (engine::Object* object : *m_buttons) {
        auto* button = dynamic_cast<wrButton*>(object);
        // A button that was given another target in the meantime keeps it.
        if (button != nullptr && button->getTarget() == this) button->setTarget(nullptr);
    }
}

bool wrToggle::init(wrToggleDef* def) {
    if (!wrNode::init(def)) return false;
    if (def == nullptr) return false;
    m_target = def->getTarget();
    m_selector = def->getSelector();
    m_buttons = engine::Array::create();

    const unsigned count = def->getNumberOfButtons();
    if (count > 0) {
        // The size must be known before the loop, because addButton centres on it. A first button
        // of 100 x 40 puts every button's centre at (50, 20), whatever its own size.
        if (wrButton* first = def->getButtonAtIndex(0)) setContentSize(first->getContentSize());
        for (unsigned i = 0; i < count; ++i) {
            wrButton* button = def->getButtonAtIndex(i);
            if (button == nullptr) continue;
            addButton(button);
            // The array keeps the state order apart from the child list, and its reference lets
            // the destructor still reach a button that was removed as a child.
            m_buttons->addObject(button);
        }
        // addButton hid them all; state 0 is the starting one.
        if (auto* first = dynamic_cast<wrButton*>(m_buttons->firstObject())) first->setVisible(true);
    }
    // Must follow the loop to reach the buttons. When the definition says true, nothing changes
    // and the buttons keep their own enabled settings.
    setEnabled(def->getEnabled());
    return true;
}

void wrToggle::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    for (engine::Object* object : *m_buttons) {
        if (auto* button = dynamic_cast<wrButton*>(object)) button->setEnabled(enabled);
    }
}

void wrToggle::setState(unsigned state) {
    if (state >= m_buttons->count() || state == m_state) return;
    // The old button is hidden while m_state still points to it.
    if (auto* current = dynamic_cast<engine::Node*>(m_buttons->objectAtIndex(m_state))) current->setVisible(false);
    m_state = state;
    if (auto* next = dynamic_cast<engine::Node*>(m_buttons->objectAtIndex(m_state))) next->setVisible(true);
}

void wrToggle::lock() {
    for (engine::Object* object : *m_buttons) {
        if (auto* lockable = dynamic_cast<wrLockableProtocol*>(object)) lockable->lock();
    }
}

void wrToggle::unlock() {
    for (engine::Object* object : *m_buttons) {
        if (auto* lockable = dynamic_cast<wrLockableProtocol*>(object)) lockable->unlock();
    }
}

void wrToggle::addButton(wrButton* button) {
    if (button == nullptr) return;
    // With the anchor honoured and set to the middle, the position below is the button's centre.
    button->ignoreAnchorPointForPosition(false);
    button->setAnchorPoint(engine::Point(0.5f, 0.5f));
    const engine::Size& size = getContentSize();
    button->setPosition(engine::Point(size.width * 0.5f, size.height * 0.5f));
    button->setVisible(false);
    button->setTarget(this);
    button->setSelector(wrbutton_selector(wrToggle::onButtonClicked));
    addChild(button);
}

void wrToggle::onButtonClicked(wrButton* button) {
    if (m_target == nullptr || m_selector == nullptr) return;
    // The handler may take the toggle off the stage.
    engine::Retained<wrToggle> keep = this;
    if ((m_target->*m_selector)(this)) {
        // The state is read after the handler ran, so a state set by the handler is the one
        // advanced from. With three buttons, state 2 gives 3, which is out of range and wraps to
        // 0; with one button the state stays 0.
        const unsigned next = m_state + 1;
        setState(next < m_buttons->count() ? next : 0);
    }
}

void wrToggle::appendDumpFields(std::string& line) const {
    wrNode::appendDumpFields(line);
    line += " state=" + std::to_string(m_state);
    line += m_enabled ? " enabled=true" : " enabled=false";
}

} // namespace wrenlib
