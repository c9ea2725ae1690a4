#pragma once

#include "kit/ui/wrNodeLoader.h"

namespace wrenlib {

class wrTextFieldDef;

// Type "text_field": the common keys plus "text_label" (a nested label description, built with
// the owner and the field's reference size, used as the model of font, size, colour and initial
// text), "text_max_length", "text_indent", "regexp_validator", "cursor_enabled",
// "cursor_string" and "cursor_blink_delay".
class wrTextFieldLoader : public wrNodeLoader {
public:
    static wrTextFieldLoader* create();

    engine::Node* buildNode(engine::Dictionary* data, engine::Object* owner, const engine::Size& size) override;
};

} // namespace wrenlib
