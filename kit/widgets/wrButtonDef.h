#pragma once

#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/scene/Node.h"
#include "kit/ui/wrNodeDef.h"

namespace wrenlib {

class wrButton;

// A button's click handler: a member function of the target taking the clicked button.
using wrButtonHandler = void (engine::Object::*)(wrButton*);
#define wrbutton_selector(S) static_cast<wrenlib::wrButtonHandler>(&S)

// The description of a button: its enabled state, up to three state nodes (retained) and the
// click handler (target not retained).
class wrButtonDef : public wrNodeDef {
public:
    static wrButtonDef* create();

    virtual bool getEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    virtual engine::Node* getNodeNormal() const { return m_nodeNormal.get(); }
    virtual void setNodeNormal(engine::Node* node) { m_nodeNormal = node; }
    virtual engine::Node* getNodeSelected() const { return m_nodeSelected.get(); }
    virtual void setNodeSelected(engine::Node* node) { m_nodeSelected = node; }
    virtual engine::Node* getNodeDisabled() const { return m_nodeDisabled.get(); }
    virtual void setNodeDisabled(engine::Node* node) { m_nodeDisabled = node; }
    virtual engine::Object* getTarget() const { return m_target; }
    virtual void setTarget(engine::Object* target) { m_target = target; }
    virtual wrButtonHandler getSelector() const { return m_selector; }
    virtual void setSelector(wrButtonHandler selector) { m_selector = selector; }

private:
    bool m_enabled = true;
    engine::Retained<engine::Node> m_nodeNormal;
    engine::Retained<engine::Node> m_nodeSelected;
    engine::Retained<engine::Node> m_nodeDisabled;
    engine::Object* m_target = nullptr;
    wrButtonHandler m_selector = nullptr;
};

} // namespace wrenlib
