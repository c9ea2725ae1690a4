#pragma once

namespace wrenlib {

// The keyboard of an alert's text entry.
enum wrKeyboardType {
    wrKeyboardTypeDefault = 0,
    wrKeyboardTypeEmailAddress = 1,
};

} // namespace wrenlib
