#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }

    // A new autoreleased action that plays this one backwards, or null when that makes no sense
    // (absolute actions such as MoveTo).
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    FiniteTimeAction() = default;

private:
    float m_duration = 0;
};

} // namespace engine
