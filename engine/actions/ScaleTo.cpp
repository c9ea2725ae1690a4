/*
 * Interpolates the two scale axes independently, from the values read at start to the end values.
 * update reads the end values afresh each time, so a subclass can set them after the base
 * startWithTarget.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float seconds, float scale) { return create(seconds, scale, scale); }

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    if (!action->initWithDuration(seconds, scaleX, scaleY)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool ScaleTo::initWithDuration(float seconds, float scaleX, float scaleY) {
    if (!ActionInterval::initWithDuration(seconds)) return false;
    m_endX = scaleX;
    m_endY = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    if (t >= 1) {
        // Set as given, because start + (end - start) may round to a neighbouring value.
        m_target->setScaleX(m_endX);
        m_target->setScaleY(m_endY);
        return;
    }
    // From 1 to 3, t = 0.25 sets 1.5.
    m_target->setScaleX(m_startX + (m_endX - m_startX) * t);
    m_target->setScaleY(m_startY + (m_endY - m_startY) * t);
}

} // namespace engine
