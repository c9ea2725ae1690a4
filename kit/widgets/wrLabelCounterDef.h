#pragma once

#include "kit/widgets/wrLabelDef.h"

namespace wrenlib {

// The description of a counter: a label description (whose text is the printf-style format)
// plus the start and final values and the default duration in seconds.
class wrLabelCounterDef : public wrLabelDef {
public:
    static wrLabelCounterDef* create();

    virtual int getStartValue() const { return m_startValue; }
    virtual void setStartValue(int value) { m_startValue = value; }
    virtual int getFinalValue() const { return m_finalValue; }
    virtual void setFinalValue(int value) { m_finalValue = value; }
    virtual float getDuration() const { return m_duration; }
    virtual void setDuration(float duration) { m_duration = duration; }

private:
    int m_startValue = 0;
    int m_finalValue = 0;
    float m_duration = 0;
};

} // namespace wrenlib
