#pragma once

namespace wrenlib {

// What an alert shows besides its message and buttons.
enum wrAlertViewStyle {
    wrAlertViewStyleDefault = 0,
    wrAlertViewStyleSecureTextInput = 1,
    wrAlertViewStylePlainTextInput = 2,
    wrAlertViewStyleLoginAndPasswordInput = 3,
};

} // namespace wrenlib
