/*
 * Fades a node from 255 down to 0 with FadeTo's update; a node that was half transparent jumps to
 * 255 first.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float seconds) {
    auto* action = new FadeOut();
    if (!action->initWithDuration(seconds, 0)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Must stay after the base call, which sets m_from too.
    m_from = 255;
}

FiniteTimeAction* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

} // namespace engine
