#pragma once

namespace engine {
class Node;
}

namespace wrenlib {

// Optional interface of build owners and of built nodes: told when a node (or, for an owner, a
// whole public build, whose root may be null) is finished.
class wrUIBuilderListener {
public:
    virtual void onNodeBuilt(engine::Node* node) = 0;

protected:
    ~wrUIBuilderListener() = default;
};

} // namespace wrenlib
