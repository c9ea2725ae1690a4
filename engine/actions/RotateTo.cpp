/*
 * Turns a node towards an angle: startWithTarget fixes the start rotation and a signed difference,
 * and update interpolates with them.
 */
#include "engine/actions/RotateTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float seconds, float degrees) {
    auto* action = new RotateTo();
    if (!action->initWithDuration(seconds, degrees)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool RotateTo::initWithDuration(float seconds, float degrees) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    m_to = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    // Work in one turn so that 350 -> 10 goes through 0, not back through 180.
    m_start = std::fmod(target->getRotation(), 360.0f);
    m_diff = std::fmod(m_to, 360.0f) - m_start;
    // From 350 to 10 the raw difference is -340, which becomes 20, so the rotation ends at 370,
    // the same heading as 10. Exactly 180 or -180 stays as it is.
    if (m_diff > 180) m_diff -= 360;
    if (m_diff < -180) m_diff += 360;
}

void RotateTo::update(float t) {
    if (!m_target) return;
    m_target->setRotation(t >= 1 ? m_start + m_diff : m_start + m_diff * t);
}

} // namespace engine
