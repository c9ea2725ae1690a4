#pragma once

#include "engine/base/String.h"

namespace wrenlib {

// A boxed string of the one character (byte of the UTF-8 text) at the index; the empty text for
// an index equal to the length; null beyond it or for a null string. Autoreleased.
engine::String* wrStringByIndex(const engine::String* s, std::size_t index);

} // namespace wrenlib
