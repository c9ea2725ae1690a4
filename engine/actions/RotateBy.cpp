/*
 * Turns a node by a fixed angle, computed on each update from the rotation stored at start.
 * Rotation set by others while the action runs is overwritten, since update does not read the
 * current value.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float seconds, float degrees) {
    auto* action = new RotateBy();
    if (!action->initWithDuration(seconds, degrees)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool RotateBy::initWithDuration(float seconds, float degrees) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    m_angle = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // From 30 with an angle of 90, t = 0.5 sets 75.
    if (m_target) m_target->setRotation(m_start + m_angle * t);
}

FiniteTimeAction* RotateBy::reverse() const { return RotateBy::create(getDuration(), -m_angle); }

} // namespace engine
