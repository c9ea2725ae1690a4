#pragma once

#include "engine/base/Retained.h"
#include "engine/base/String.h"
#include "kit/widgets/wrNode.h"

#include <string>

namespace engine {
class LabelTTF;
}

namespace wrenlib {

class wrLabelCounterDef;
class wrLabelCounterDelegate;

// An integer shown through a printf-style format (one integer conversion, e.g. "%d" or
// "%03d pts"), which can count from its start value to its final value in steps of 0.05 s and
// tell its delegate when it arrives. A format holding anything but one integer conversion (and
// "%%") shows the bare number instead.
class wrLabelCounter : public wrNode {
public:
    static constexpr float kStepInterval = 0.05f;

    static wrLabelCounter* create(wrLabelCounterDef* def);

    // Borrowed; the delegate clears it before it goes away.
    virtual wrLabelCounterDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(wrLabelCounterDelegate* delegate) { m_delegate = delegate; }
    virtual engine::String* getStringFormat() const { return m_stringFormat.get(); }
    // Retained; setting the string already held does nothing.
    virtual void setStringFormat(engine::String* format) { m_stringFormat = format; }
    virtual int getStartValue() const { return m_startValue; }
    virtual int getFinalValue() const { return m_finalValue; }
    // Stored for the next run.
    virtual void setFinalValue(int value) { m_finalValue = value; }
    virtual float getDuration() const { return m_duration; }
    virtual void setDuration(float duration) { m_duration = duration; }
    using wrNode::init;
    virtual bool init(wrLabelCounterDef* def);

    // Stores the value and shows it.
    void setStartValue(int value);
    // run(getDuration()).
    void run();
    // Counts from the start value to the final value in `duration` seconds; a duration that is
    // not positive tells the delegate at once and leaves the text as it is. Running again
    // restarts from the start value.
    void run(float duration);
    // The per-frame step of a count (scheduled by run).
    void tick(float dt);
    // Shows the text and takes its size.
    void setString(const char* text);
    // (to - from) divided by the number of 0.05-second steps in `duration` (rounded up).
    static float getDelta(int from, int to, float duration);

    // The format applied to the value (the bare number for an unusable format).
    static std::string formatValue(const engine::String* format, int value);

    float getCurrentValue() const { return m_currentValue; }
    bool isCounting() const { return m_ticking; }
    engine::LabelTTF* getInnerLabel() const { return m_label; }
    // Dump fields: the text shown.
    void appendDumpFields(std::string& line) const override;

private:
    void showValue(float value);

    wrLabelCounterDelegate* m_delegate = nullptr;
    engine::Retained<engine::String> m_stringFormat;
    int m_startValue = 0;
    int m_finalValue = 0;
    float m_duration = 0;
    engine::LabelTTF* m_label = nullptr;
    float m_currentValue = 0;
    float m_step = 0;
    float m_elapsed = 0;
    bool m_ticking = false;
};

} // namespace wrenlib
