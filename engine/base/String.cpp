#include "engine/base/String.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

String* String::create(std::string_view text) {
    auto* s = new String(std::string(text));
    s->autorelease();
    return s;
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (size > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(size));
    }
    va_end(args);
    return create(text);
}

bool String::isEqual(const Object* other) const {
    if (other == this) return true;
    const auto* s = objectCast<String>(other);
    return s != nullptr && s->m_text == m_text;
}

} // namespace engine
