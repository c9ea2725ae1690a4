#pragma once

#include "engine/base/Array.h"
#include "engine/base/Retained.h"
#include "kit/ui/wrLockableProtocol.h"
#include "kit/widgets/wrNode.h"
#include "kit/widgets/wrToggleDef.h"

namespace wrenlib {

class wrButton;

// A button with several states: one button per state, of which only the current one is shown
// (and so only that one takes touches). A click asks the handler; when it answers true the toggle
// moves to the next state, wrapping to the first.
class wrToggle : public wrNode, public wrLockableProtocol {
public:
    static wrToggle* create(wrToggleDef* def);
    // Its buttons may outlive it (an owner may keep one): they forget the toggle as their target.
    ~wrToggle() override;

    // The target is borrowed; its owner clears it before it goes away.
    virtual engine::Object* getTarget() const { return m_target; }
    virtual void setTarget(engine::Object* target) { m_target = target; }
    virtual wrToggleHandler getSelector() const { return m_selector; }
    virtual void setSelector(wrToggleHandler selector) { m_selector = selector; }
    // A change goes to every button.
    virtual void setEnabled(bool enabled);
    virtual bool getEnabled() const { return m_enabled; }
    virtual unsigned getState() const { return m_state; }
    // Ignored when out of range or unchanged; calls no handler.
    virtual void setState(unsigned state);
    // Dump fields: its state and whether it is enabled.
    void appendDumpFields(std::string& line) const override;
    // Lock or unlock every button (the toggle keeps no lock state of its own).
    void lock() override;
    void unlock() override;
    using wrNode::init;
    virtual bool init(wrToggleDef* def);

    // Centres the button, hides it, makes the toggle its target and adds it (null is ignored).
    void addButton(wrButton* button);
    // The handler of every button of the toggle.
    void onButtonClicked(wrButton* button);

    // One button per state.
    engine::Array* getButtons() const { return m_buttons.get(); }

private:
    engine::Object* m_target = nullptr;
    wrToggleHandler m_selector = nullptr;
    engine::Retained<engine::Array> m_buttons;
    unsigned m_state = 0;
    bool m_enabled = true;
};

} // namespace wrenlib
