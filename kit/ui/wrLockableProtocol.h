#pragma once

#include "engine/base/Array.h"
#include "engine/base/Retained.h"
#include "engine/scene/Node.h"

namespace wrenlib {

// Input switch of interactive widgets and screens, reached from an engine object by dynamic_cast.
class wrLockableProtocol {
public:
    virtual void lock() = 0;
    virtual void unlock() = 0;

    // One level of a tree lock or unlock: each element in order (stopping at an empty one) is
    // locked or unlocked when it is lockable, then `descend` is called with a node's children.
    // The walk holds the array, so a lock that changes the tree cannot free it underneath.
    template <typename Descend>
    static void lockElements(engine::Array* children, bool locking, Descend&& descend) {
        if (children == nullptr || children->empty()) return;
        engine::Retained<engine::Array> keep = children;
        for (std::size_t i = 0; i < children->count(); ++i) {
            engine::Object* element = children->objectAtIndex(i);
            if (element == nullptr) break;
            if (auto* lockable = dynamic_cast<wrLockableProtocol*>(element)) {
                if (locking) {
                    lockable->lock();
                } else {
                    lockable->unlock();
                }
            }
            if (auto* node = engine::objectCast<engine::Node>(element)) descend(node->getChildren());
        }
    }

protected:
    ~wrLockableProtocol() = default;
};

} // namespace wrenlib
