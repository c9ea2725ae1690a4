#pragma once

#include "engine/text/TextFieldTTF.h"

#include <string>

namespace wrenlib {

// The engine's text-input label that also tells a wrTextFieldTTFDelegate after it attached to or
// detached from the input method.
class wrTextFieldTTF : public engine::TextFieldTTF {
public:
    // Empty text; the placeholder is set when given. Null when initialisation fails.
    static wrTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const engine::Size& dimensions,
                                                    engine::TextAlignment alignment, const char* fontName,
                                                    float fontSize);
    static wrTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);

    bool attachWithIME() override;
    bool detachWithIME() override;
};

} // namespace wrenlib
