/*
 * Moves a node along a straight line: the position is captured when the action starts, and update
 * computes from that one, so rounding errors do not add up over the frames.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float seconds, const Point& delta) {
    auto* action = new MoveBy();
    if (!action->initWithDuration(seconds, delta)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool MoveBy::initWithDuration(float seconds, const Point& delta) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    m_delta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getPosition() : Point();
}

void MoveBy::update(float t) {
    // Start (10, 0) and delta (100, 0) give (35, 0) at t = 0.25.
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

FiniteTimeAction* MoveBy::reverse() const { return MoveBy::create(getDuration(), -m_delta); }

} // namespace engine
