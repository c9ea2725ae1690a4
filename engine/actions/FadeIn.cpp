/*
 * Fades a node up from 0 to 255 whatever opacity it had, leaving the interpolation to FadeTo.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float seconds) {
    auto* action = new FadeIn();
    if (!action->initWithDuration(seconds, 255)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // After the base call, which would otherwise overwrite it.
    m_from = 0;
}

FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

} // namespace engine
