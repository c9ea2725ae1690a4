/*
 * Draws like its base class, then replaces its set of locked widgets: the old set is unlocked, the
 * tree below is searched and the new set is locked. The array of the last round is the record of
 * what must be unlocked later, by the next round, by disabling or by the destructor.
 */
#include "kit/widgets/wrScissoredNodeWithLock.h"

#include "kit/ui/wrLockableProtocol.h"

namespace wrenlib {

wrScissoredNodeWithLock* wrScissoredNodeWithLock::create() {
    auto* node = new wrScissoredNodeWithLock();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool wrScissoredNodeWithLock::init() {
    if (!wrScissoredNode::init()) return false;
    m_lockedNodes = engine::Array::create();
    return true;
}

wrScissoredNodeWithLock::~wrScissoredNodeWithLock() {
    // The array is null here if init failed early; unlockNodeArray accepts that.
    unlockNodeArray(m_lockedNodes);
}

void wrScissoredNodeWithLock::visit(const engine::AffineTransform& parentToWorld) {
    wrScissoredNode::visit(parentToWorld);
    if (getEnabled()) updateVisibility();
}

void wrScissoredNodeWithLock::setEnabled(bool enabled) {
    wrScissoredNode::setEnabled(enabled);
    if (!enabled && m_lockedNodes && !m_lockedNodes->empty()) {
        // The member gets a fresh array before the unlocking starts, so code reached from unlock()
        // already finds the set empty.
        engine::Retained<engine::Array> previous = m_lockedNodes;
        m_lockedNodes = engine::Array::create();
        unlockNodeArray(previous);
    }
}

engine::Array* wrScissoredNodeWithLock::getLockedNodes() {
    engine::Array* result = engine::Array::create();
    recursiveGetLockedNodes(this, engine::AffineTransform::identity(), result);
    return result;
}

void wrScissoredNodeWithLock::recursiveGetLockedNodes(engine::Node* parent,
                                                      const engine::AffineTransform& parentToClip,
                                                      engine::Array* result) {
    engine::Array* children = parent->getChildren();
    if (children == nullptr) return;
    const engine::Size size = getContentSize();
    for (engine::Object* element : *children) {
        auto* child = static_cast<engine::Node*>(element);
        const engine::AffineTransform toClip = child->nodeToParentTransform().concat(parentToClip);
        if (dynamic_cast<wrLockableProtocol*>(child) != nullptr) {
            const engine::Size half = child->getContentSize() * 0.5f;
            // In a 100 x 50 rectangle, an unrotated, unscaled 20 x 20 child with its left edge at
            // x = -10 has its centre at 0 and stays free; at -11 it is locked.
            const engine::Point centre = toClip.apply(engine::Point(half.width, half.height));
            if (centre.x < 0 || centre.y < 0 || centre.x > size.width || centre.y > size.height) {
                result->addObject(child);
            }
        }
        // The search also goes below a locked widget, so nested lockables are judged by their own
        // centres.
        recursiveGetLockedNodes(child, toClip, result);
    }
}

void wrScissoredNodeWithLock::lockNodeArray(engine::Array* nodes) {
    if (nodes == nullptr) return;
    // Holds the array through the loop, even if a lock() call makes its owner drop it.
    engine::Retained<engine::Array> keep = nodes;
    for (engine::Object* element : *nodes) {
        if (auto* lockable = dynamic_cast<wrLockableProtocol*>(element)) lockable->lock();
    }
}

void wrScissoredNodeWithLock::unlockNodeArray(engine::Array* nodes) {
    if (nodes == nullptr) return;
    engine::Retained<engine::Array> keep = nodes;
    for (engine::Object* element : *nodes) {
        if (auto* lockable = dynamic_cast<wrLockableProtocol*>(element)) lockable->unlock();
    }
}

void wrScissoredNodeWithLock::updateVisibility() {
    engine::Retained<engine::Array> previous = m_lockedNodes;
    // Unlocking comes first, so a widget that stays outside is unlocked once and locked once in
    // each round.
    unlockNodeArray(previous);
    m_lockedNodes = getLockedNodes();
    lockNodeArray(m_lockedNodes);
}

}  // namespace wrenlib
