#pragma once

namespace engine {
class Node;
}

namespace wrenlib {

class wrPopupNode;
class wrPopupNodeObserver;

// The owner of a popup: supplies what it shows and who hears about it.
class wrPopupNodeDelegate {
public:
    // Asked at every show and hide; null for nobody.
    virtual wrPopupNodeObserver* getPopupObserver(wrPopupNode*) { return nullptr; }
    // Asked at every reload; null shows nothing over the darkened screen.
    virtual engine::Node* getPopupContentNode(wrPopupNode*) { return nullptr; }

protected:
    ~wrPopupNodeDelegate() = default;
};

} // namespace wrenlib
