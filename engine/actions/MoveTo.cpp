#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float seconds, const Point& position) {
    auto* action = new MoveTo();
    if (!action->initWithDuration(seconds, position)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool MoveTo::initWithDuration(float seconds, const Point& position) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    m_end = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    m_delta = m_end - m_start;
}

void MoveTo::update(float t) {
    if (!m_target) return;
    // start + (end - start) need not round back to end, so the end is set as given.
    m_target->setPosition(t >= 1 ? m_end : m_start + m_delta * t);
}

} // namespace engine
