#pragma once

#include "engine/base/Array.h"
#include "engine/base/Retained.h"
#include "kit/widgets/wrNode.h"

namespace wrenlib {

class wrToggledNodeDef;

// Shows one of several nodes (each centred on it); no input of its own, the owner switches the
// state in code.
class wrToggledNode : public wrNode {
public:
    static wrToggledNode* create(wrToggledNodeDef* def);

    using wrNode::init;
    virtual bool init(wrToggledNodeDef* def);

    unsigned getState() const { return m_state; }
    // Dump fields: its state.
    void appendDumpFields(std::string& line) const override;
    unsigned getNumberOfStates() const;
    // Ignored when out of range or unchanged.
    void setState(unsigned state);
    // Centres the node, hides it and adds it as a child (null is ignored).
    void addNode(engine::Node* node);

    engine::Array* getNodes() const { return m_nodes.get(); }

private:
    engine::Retained<engine::Array> m_nodes;
    unsigned m_state = 0;
};

} // namespace wrenlib
