#pragma once

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "kit/ui/wrNodeDef.h"

namespace wrenlib {

class wrButton;
class wrToggle;

// A toggle's change handler: a member function of the target taking the toggle; true lets the
// toggle advance to its next state.
using wrToggleHandler = bool (engine::Object::*)(wrToggle*);
#define wrtoggle_selector(S) static_cast<wrenlib::wrToggleHandler>(&S)

// The description of a toggle: enabled state, handler (target not retained) and one button per
// state, in state order (retained).
class wrToggleDef : public wrNodeDef {
public:
    static wrToggleDef* create();

    virtual bool getEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    virtual engine::Object* getTarget() const { return m_target; }
    virtual void setTarget(engine::Object* target) { m_target = target; }
    virtual wrToggleHandler getSelector() const { return m_selector; }
    virtual void setSelector(wrToggleHandler selector) { m_selector = selector; }

    void removeAllButtons();
    unsigned getNumberOfButtons() const;
    // Null when out of range.
    wrButton* getButtonAtIndex(unsigned index) const;
    // Null is ignored.
    void addButton(wrButton* button);

    wrToggleDef();

private:
    bool m_enabled = true;
    engine::Object* m_target = nullptr;
    wrToggleHandler m_selector = nullptr;
    engine::Retained<engine::Array> m_buttons;
};

} // namespace wrenlib
