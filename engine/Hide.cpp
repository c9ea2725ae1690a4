/*
 * Makes its target invisible at every update, whatever the fraction, and gives a Show as its
 * reverse.
 */
#include "engine/Hide.h"

#include "engine/Show.h"
#include "engine/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

FiniteTimeAction* Hide::reverse() const { return Show::create(); }

} // namespace engine
