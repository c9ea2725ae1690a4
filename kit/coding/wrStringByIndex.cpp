/*
 * Cuts a single byte from boxed text, so a multi-byte character yields only a fragment.
 */
#include "kit/coding/wrStringByIndex.h"

namespace wrenlib {

engine::String* wrStringByIndex(const engine::String* s, std::size_t index) {
    if (s == nullptr || index > s->length()) return nullptr;
    return engine::String::create(std::string_view(s->getString()).substr(index, 1));
}

} // namespace wrenlib
