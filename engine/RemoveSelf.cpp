/*
 * Takes its target out of its parent, with cleanup, when updated with a target set.
 */
#include "engine/RemoveSelf.h"

#include "engine/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

void RemoveSelf::update(float) {
    if (m_target) m_target->removeFromParentAndCleanup(true);
}

} // namespace engine
