/*
 * Takes the target out of its parent on update, touching no member after that call.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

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
