#pragma once

namespace engine {
class Node;
}

namespace wrenlib {

// Implemented by objects that accept named nodes from the UI builder ("__bind_to_owner" and
// "__bind_to_root"). The receiver keeps (retains) what it wants to keep.
class wrUINodeBinding {
public:
    // True when the name was taken.
    virtual bool onBindRequest(const char* name, engine::Node* node) = 0;

protected:
    ~wrUINodeBinding() = default;
};

} // namespace wrenlib
