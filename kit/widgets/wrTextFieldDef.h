#pragma once

#include "engine/base/Retained.h"
#include "engine/base/String.h"
#include "kit/ui/wrNodeDef.h"
#include "kit/widgets/wrLabel.h"

namespace wrenlib {

// The description of a text field: the model label (font, size, colour, initial text), the
// limits, the regular expression and the cursor.
class wrTextFieldDef : public wrNodeDef {
public:
    static wrTextFieldDef* create();

    virtual wrLabel* getTextLabel() const { return m_textLabel.get(); }
    // Retained.
    virtual void setTextLabel(wrLabel* label) { m_textLabel = label; }
    virtual engine::String* getRegexpValidator() const { return m_regexpValidator.get(); }
    virtual void setRegexpValidator(engine::String* regexp) { m_regexpValidator = regexp; }
    // Characters; 0 lets the width limit the text.
    virtual unsigned getTextMaxLength() const { return m_textMaxLength; }
    virtual void setTextMaxLength(unsigned length) { m_textMaxLength = length; }
    // Points.
    virtual float getTextIndent() const { return m_textIndent; }
    virtual void setTextIndent(float indent) { m_textIndent = indent; }
    virtual engine::String* getCursorString() const { return m_cursorString.get(); }
    virtual void setCursorString(engine::String* cursor) { m_cursorString = cursor; }
    virtual bool getCursorEnabled() const { return m_cursorEnabled; }
    virtual void setCursorEnabled(bool enabled) { m_cursorEnabled = enabled; }
    // Seconds.
    virtual float getCursorBlinkDelay() const { return m_cursorBlinkDelay; }
    virtual void setCursorBlinkDelay(float delay) { m_cursorBlinkDelay = delay; }

private:
    engine::Retained<wrLabel> m_textLabel;
    engine::Retained<engine::String> m_regexpValidator;
    unsigned m_textMaxLength = 0;
    float m_textIndent = 0;
    engine::Retained<engine::String> m_cursorString;
    bool m_cursorEnabled = true;
    float m_cursorBlinkDelay = 0;
};

} // namespace wrenlib
