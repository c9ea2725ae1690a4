/*
 * Fills time with an interval whose update does nothing, so its reverse is simply another delay of
 * the same length.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float seconds) {
    auto* action = new DelayTime();
    if (!action->initWithDuration(seconds)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

FiniteTimeAction* DelayTime::reverse() const { return DelayTime::create(getDuration()); }

} // namespace engine
