#pragma once

#include "game/play/KrDotNodeState.h"

namespace engine {
class Node;
}

namespace kerrow {

// One dot of the game field as the field sees it.
class KrDotNodeProtocol {
public:
    // The dot as a node of the scene graph (borrowed).
    virtual engine::Node* getNode() = 0;
    // True when no ladybug sits on it.
    virtual bool isEmpty() const = 0;
    virtual KrDotNodeState getState() const = 0;
    virtual void setState(KrDotNodeState state) = 0;
    // Shows (hides) the highlight under the finger.
    virtual void select() = 0;
    virtual void unselect() = 0;

protected:
    ~KrDotNodeProtocol() = default;
};

} // namespace kerrow
