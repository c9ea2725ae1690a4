#pragma once

#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Retained.h"
#include "engine/base/String.h"
#include "kit/services/wrAlertViewStyle.h"
#include "kit/services/wrKeyboardType.h"

namespace wrenlib {

// The description of an alert: title and message (already localised), button captions in
// order, the cancel button's index, the style and the keyboard type.
class wrAlertViewDef : public engine::Object {
public:
    static wrAlertViewDef* create();

    virtual engine::String* getTitle() const { return m_title.get(); }
    // Retained; setting the string already held does nothing.
    virtual void setTitle(engine::String* title) { m_title = title; }
    virtual engine::String* getMessage() const { return m_message.get(); }
    virtual void setMessage(engine::String* message) { m_message = message; }
    virtual int getCancelButtonIndex() const { return m_cancelButtonIndex; }
    virtual void setCancelButtonIndex(int index) { m_cancelButtonIndex = index; }
    virtual wrAlertViewStyle getStyle() const { return m_style; }
    virtual void setStyle(wrAlertViewStyle style) { m_style = style; }
    virtual wrKeyboardType getKeyboardType() const { return m_keyboardType; }
    virtual void setKeyboardType(wrKeyboardType type) { m_keyboardType = type; }

    // Appends a copy of the caption; null is ignored.
    void addButton(const char* caption);
    void removeAllButtons();
    unsigned getNumberOfButtons() const;
    // Null at or past the count.
    engine::String* getButtonAtIndex(unsigned index) const;

    wrAlertViewDef();

private:
    engine::Retained<engine::String> m_title;
    engine::Retained<engine::String> m_message;
    int m_cancelButtonIndex = 0;
    wrAlertViewStyle m_style = wrAlertViewStyleDefault;
    wrKeyboardType m_keyboardType = wrKeyboardTypeDefault;
    engine::Retained<engine::Array> m_buttons;
};

} // namespace wrenlib
