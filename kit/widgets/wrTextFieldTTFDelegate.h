#pragma once

#include "engine/text/TextFieldDelegate.h"

namespace wrenlib {

class wrTextFieldTTF;

// The engine's text-input questions plus two notices after the keyboard opened or closed.
class wrTextFieldTTFDelegate : public engine::TextFieldDelegate {
public:
    virtual void onTextFieldDidAttachWithIME(wrTextFieldTTF* sender) {}
    virtual void onTextFieldDidDetachWithIME(wrTextFieldTTF* sender) {}
};

} // namespace wrenlib
