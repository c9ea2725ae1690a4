#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Array.h"
#include "engine/base/Retained.h"
#include "kit/widgets/wrScissoredNode.h"

namespace wrenlib {

// A scissored node that also locks the lockable widgets below it whose centre lies outside its
// rectangle (edges count as inside), so that widgets clipped away cannot be pressed. The set is
// brought up to date at every drawing while clipping is enabled: widgets that came back into
// view are unlocked, widgets that left it are locked.
class wrScissoredNodeWithLock : public wrScissoredNode {
public:
    static wrScissoredNodeWithLock* create();
    bool init() override;
    // Unlocks the widgets it had locked (they may outlive it).
    ~wrScissoredNodeWithLock() override;

    void visit(const engine::AffineTransform& parentToWorld) override;
    // Disabling clipping also unlocks the widgets it had locked.
    void setEnabled(bool enabled) override;

    // The lockable descendants lying outside the rectangle now (new autoreleased array).
    engine::Array* getLockedNodes();
    // Adds the lockable nodes below `parent` whose centre lies outside the rectangle;
    // parentToClip maps the parent's space to this node's.
    void recursiveGetLockedNodes(engine::Node* parent, const engine::AffineTransform& parentToClip,
                                 engine::Array* result);
    static void lockNodeArray(engine::Array* nodes);
    static void unlockNodeArray(engine::Array* nodes);
    // Unlocks the previous set, finds the current one and locks it.
    void updateVisibility();
    // The widgets locked by this node (borrowed).
    engine::Array* getCurrentlyLockedNodes() const { return m_lockedNodes; }

private:
    engine::Retained<engine::Array> m_lockedNodes;
};

}  // namespace wrenlib
