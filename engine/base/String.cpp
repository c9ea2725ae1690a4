/*
 * Builds text objects in one of three layouts: short text inside m_string, long text right behind
 * the object, or long text in a block of its own. m_text points at the bytes in each case.
 * Destruction works the layout out again from that pointer, so it must not change after
 * construction.
 */
#include "engine/base/String.h"

#include "engine/base/PoolAllocator.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

String::String(std::string_view text) : m_length(text.size()) {
    // m_string is still empty here, so its capacity is the in-place one and assign takes no heap
    // memory.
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

String::String(std::string_view text, Trailing) : m_length(text.size()) {
    char* trailing = reinterpret_cast<char*>(this + 1);
    std::memcpy(trailing, text.data(), text.size());
    trailing[text.size()] = '\0';
    m_text = trailing;
}

String::~String() {
    if (ownsBlock()) PoolAllocator<char>().deallocate(const_cast<char*>(m_text), m_length + 1);
}

void String::operator delete(String* string, std::destroying_delete_t) {
    // The layout must be read before the destructor runs, and the size must match the allocation,
    // trailing text and terminator included.
    const std::size_t size = sizeof(String) + (string->hasTrailingText() ? string->m_length + 1 : 0);
    string->~String();
    PoolAllocator<char>().deallocate(reinterpret_cast<char*>(string), size);
}

void* String::operator new(std::size_t size) { return PoolAllocator<char>().allocate(size); }

void String::operator delete(void* block, std::size_t size) noexcept {
    PoolAllocator<char>().deallocate(static_cast<char*>(block), size);
}

String* String::make(std::string_view text) {
    if (text.size() <= std::string().capacity()) return new String(text);
    const std::size_t size = sizeof(String) + text.size() + 1;
    char* block = PoolAllocator<char>().allocate(size);
    try {
        return ::new (block) String(text, Trailing{});
    } catch (...) {
        PoolAllocator<char>().deallocate(block, size);
        throw;
    }
}

const std::string& String::getString() const {
    // The lengths differ only while a long text has not been copied yet. m_text stays on the old
    // bytes, so pointers from getCString() remain valid.
    if (m_string.size() != m_length) m_string.assign(m_text, m_length);
    return m_string;
}

String* String::create(std::string_view text) {
    String* s = make(text);
    s->autorelease();
    return s;
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so the writing pass needs a second one.
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // A formatting error (negative size) ends as an empty string, like an empty result.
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
