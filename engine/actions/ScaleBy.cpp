/*
 * Multiplies a node's scale by means of the absolute scaling in its base class: startWithTarget
 * works out the end scale, and the inherited update does the rest.
 */
#include "engine/actions/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float seconds, float factor) { return create(seconds, factor, factor); }

ScaleBy* ScaleBy::create(float seconds, float factorX, float factorY) {
    auto* action = new ScaleBy();
    // A zero factor could never be reversed.
    if (factorX == 0 || factorY == 0 || !action->initWithDuration(seconds, factorX, factorY)) {
        delete action;
        return nullptr;
    }
    action->m_factorX = factorX;
    action->m_factorY = factorY;
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow the base call, which reads the start scale: 2 with factor 1.5 ends at 3.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

FiniteTimeAction* ScaleBy::reverse() const {
    return ScaleBy::create(getDuration(), 1 / m_factorX, 1 / m_factorY);
}

} // namespace engine
