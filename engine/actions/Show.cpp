/*
 * Makes the target visible each time update runs, whatever the progress value; without a target
 * nothing changes.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

FiniteTimeAction* Show::reverse() const { return Hide::create(); }

} // namespace engine
