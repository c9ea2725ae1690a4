#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Object.h"
#include "engine/base/Size.h"
#include "engine/scene/Node.h"

namespace wrenlib {

// The loader of one node type: turns the resolved data of a description into a node.
// `data` is the description's data merged over its template chain, `owner` the object that
// started the build (passed on to nested builds so that bindings reach it), `size` the reference
// size of the description in points (the parent's content size, or the size given to a root
// build). Returns an autoreleased node, or null when the node cannot be made.
class wrUILoader : public engine::Object {
public:
    virtual engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner,
                                    const engine::Size& size) = 0;
};

} // namespace wrenlib
