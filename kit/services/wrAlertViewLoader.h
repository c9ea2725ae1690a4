#pragma once

#include "kit/services/wrAlertViewStyle.h"
#include "kit/services/wrKeyboardType.h"
#include "kit/ui/wrUILoader.h"

namespace wrenlib {

// Type "alert_view": "title", "message", "style", "keyboard_type", "cancel_button_index" and
// "array_of_buttons"; the texts are localisation keys. Reads no common node keys.
class wrAlertViewLoader : public wrUILoader {
public:
    static wrAlertViewLoader* create();

    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override;

    // "secure_text_input" 1, "plain_text_input" 2, "login_and_password_input" 3, anything else 0.
    static wrAlertViewStyle getStyle(const char* text);
    // "email_address" 1, anything else 0.
    static wrKeyboardType getKeyboardType(const char* text);
};

} // namespace wrenlib
