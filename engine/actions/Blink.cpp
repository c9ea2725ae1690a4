/*
 * Switches a node's visibility on and off over time and puts back the visibility noted at start,
 * on the last update and on stop.
 */
#include "engine/actions/Blink.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

Blink* Blink::create(float seconds, unsigned blinks) {
    auto* action = new Blink();
    if (!action->initWithDuration(seconds, blinks)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool Blink::initWithDuration(float seconds, unsigned blinks) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    m_blinks = blinks;
    return true;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_originalVisible = target->isVisible();
}

void Blink::stop() {
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!m_target) return;
    // At t = 1 the fraction below would be 0 and hide the node, so the end is handled apart.
    if (t >= 1 || m_blinks == 0) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    const float periods = t * static_cast<float>(m_blinks);
    // With 2 blinks, t = 0.1 gives 0.2, hidden; t = 0.3 gives 0.6, shown.
    m_target->setVisible(periods - std::floor(periods) >= 0.5f);
}

FiniteTimeAction* Blink::reverse() const { return Blink::create(getDuration(), m_blinks); }

} // namespace engine
