#include "engine/base/String.h"

#include "engine/base/PoolAllocator.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

String::String(std::string_view text) : m_length(text.size()) {
    if (text.size() <= m_string.capacity()) {
        m_string.assign(text);
        m_text = m_string.data();
        return;
    }
    char* block = PoolAllocator<char>().allocate(text.size() + 1);
    std::memcpy(block, text.data(), text.size());
    block[text.size()] = '\0';
    m_text = block;
}

String::~String() {
    if (ownsBlock()) PoolAllocator<char>().deallocate(const_cast<char*>(m_text), m_length + 1);
}

const std::string& String::getString() const {
    if (m_string.size() != m_length) m_string.assign(m_text, m_length);
    return m_string;
}

String* String::create(std::string_view text) {
    auto* s = new String(text);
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
    return s != nullptr && s->getView() == getView();
}

} // namespace engine
