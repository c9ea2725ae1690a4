#pragma once

#include "engine/base/Array.h"
#include "engine/base/Retained.h"
#include "engine/scene/Node.h"
#include "kit/ui/wrNodeDef.h"

namespace wrenlib {

// The description of a toggled node: one node per state, in state order (retained).
class wrToggledNodeDef : public wrNodeDef {
public:
    static wrToggledNodeDef* create();

    void removeAllNodes();
    unsigned getNumberOfNodes() const;
    // Null when out of range.
    engine::Node* getNodeAtIndex(unsigned index) const;
    // Null is ignored.
    void addNode(engine::Node* node);

    wrToggledNodeDef();

private:
    engine::Retained<engine::Array> m_nodes;
};

} // namespace wrenlib
